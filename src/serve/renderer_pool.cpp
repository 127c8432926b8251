#include "serve/renderer_pool.h"

namespace q2::serve {

RendererPool::Lease RendererPool::Take(std::string& error) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<plat::SheetRenderer> renderer = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(renderer));
    }
  }
  return Lease(*this, plat::OpenSheetRenderer(error));
}

void RendererPool::Give(std::unique_ptr<plat::SheetRenderer> renderer) {
  std::lock_guard<std::mutex> lock(mutex_);
  idle_.push_back(std::move(renderer));
}

}  // namespace q2::serve
