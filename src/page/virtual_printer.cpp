#include "page/virtual_printer.h"

#include <cctype>

#include "page/page_render.h"
#include "page/printer_language.h"
#include "platform/dos_errors.h"
#include "platform/module.h"
#include "platform/png_resolution.h"
#include "platform/tool_files.h"

namespace q2::page {
namespace {

std::string LowerExtension(const std::string& target) {
  std::size_t point = target.find_last_of("./");
  if (point == std::string::npos || target[point] != '.') return {};
  std::string extension = target.substr(point);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

template <typename Function>
Function Entry(const char* symbol) {
  std::string error;
  return reinterpret_cast<Function>(ModuleSymbol(kPageModule, symbol, error));
}

int WritePdf(const std::string& target, const std::vector<Page>& pages) {
  auto render = Entry<RenderPdfFunction>(kRenderPdfSymbol);
  if (!render) return kDeviceUnavailable;
  std::string bytes, error;
  if (!render(pages, bytes, error)) return kDeviceIoError;
  return WriteWholeFile(target, bytes, error) ? 0 : kDeviceIoError;
}

int WritePngs(const std::string& target, const std::vector<Page>& pages, std::size_t first) {
  auto render = Entry<RenderPngFunction>(kRenderPngSymbol);
  if (!render) return kDeviceUnavailable;
  for (std::size_t i = first; i < pages.size(); ++i) {
    std::string bytes, error;
    if (!render(pages[i], bytes, error) || !SetPngResolution(bytes, kPngDotsPerInch))
      return kDeviceIoError;
    if (!WriteWholeFile(PngPageFile(target, i + 1), bytes, error)) return kDeviceIoError;
  }
  return 0;
}

}  // namespace

std::string PngPageFile(const std::string& target, std::size_t number) {
  if (number <= 1) return target;
  std::size_t point = target.find_last_of('.');
  return target.substr(0, point) + "-" + std::to_string(number) + target.substr(point);
}

bool VirtualPrinter::Emulates(const std::string& target) const {
  std::string extension = LowerExtension(target);
  return target.front() != '|' && (extension == ".pdf" || extension == ".png");
}

int VirtualPrinter::PrintJob(std::string_view job, const PrinterModel& model,
                             const std::string& target) {
  std::vector<Page>& pages = printed_[target];
  std::size_t before = pages.size();
  Refusal refusal;
  bool understood = InterpretJob(job, model, pages, refusal);
  int written =
      LowerExtension(target) == ".pdf" ? WritePdf(target, pages) : WritePngs(target, pages, before);
  if (!understood) return refusal.outOfPaper ? kOutOfPaper : kDeviceFault;
  return written;
}

}  // namespace q2::page
