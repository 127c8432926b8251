// Sheet renderers shared by the server's threads: each reading borrows one for itself, so that
// no two threads draw with one renderer and none waits for another's plat.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "plat/sheet_renderer.h"

namespace q2::serve {

class RendererPool {
 public:
  // A renderer lent until the lease ends; empty (with the reason in `error`) when the plat
  // module cannot be loaded.
  class Lease {
   public:
    Lease(RendererPool& pool, std::unique_ptr<plat::SheetRenderer> renderer)
        : pool_(pool), renderer_(std::move(renderer)) {}
    ~Lease() {
      if (renderer_) pool_.Give(std::move(renderer_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    plat::SheetRenderer* get() const { return renderer_.get(); }

   private:
    RendererPool& pool_;
    std::unique_ptr<plat::SheetRenderer> renderer_;
  };

  // An idle renderer, or a new one when all are lent.
  Lease Take(std::string& error);

 private:
  void Give(std::unique_ptr<plat::SheetRenderer> renderer);
  std::mutex mutex_;
  std::vector<std::unique_ptr<plat::SheetRenderer>> idle_;
};

}  // namespace q2::serve
