#include "plat/sheet_renderer.h"

#include "platform/module.h"

namespace q2::plat {

std::unique_ptr<SheetRenderer> OpenSheetRenderer(std::string& error) {
  void* symbol = ModuleSymbol(QUORBEL2_PLAT_MODULE, "Quorbel2OpenSheetRenderer", error);
  using Open = SheetRenderer* (*)();
  auto open = reinterpret_cast<Open>(symbol);
  if (!open) return nullptr;
  std::unique_ptr<SheetRenderer> renderer(open());
  if (!renderer) error = "the plat renderer cannot start";
  return renderer;
}

}  // namespace q2::plat
