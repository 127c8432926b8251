// The virtual printer: a port mapped to FILE.pdf or FILE.png prints each job as the printer
// that the settings name would have printed it, at true size (see printer_language.h for the
// printer and page_render.h for the drawing).
//   FILE.pdf  every page printed into it in this run, one PDF page each, rewritten after each
//             job (a job appends its pages, as jobs append to a port's plain file)
//   FILE.png  the first page printed into it; later pages go to FILE-2.png, FILE-3.png, ...
#pragma once
#include <map>
#include <string>
#include <vector>

#include "page/page.h"
#include "platform/devices.h"

namespace q2::page {

class VirtualPrinter : public PrinterEmulator {
 public:
  // FILE.pdf or FILE.png, in any case of the extension.
  bool Emulates(const std::string& target) const override;
  // 25 (device fault) for a command the printer does not know, 27 (out of paper) when the
  // target's box of paper is used up, each after the pages printed up to it are written; 57
  // when a file cannot be written; 68 when the page module cannot be loaded.
  int PrintJob(std::string_view job, const PrinterModel& model, const std::string& target) override;

 private:
  std::map<std::string, std::vector<Page>> printed_;  // pages of each target in this run
};

// The file of page `number` (1-based) of a PNG target: FILE.png, FILE-2.png, ...
std::string PngPageFile(const std::string& target, std::size_t number);

}  // namespace q2::page
