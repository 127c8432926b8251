// The two printer languages of the printer table (PrinterModel, platform/devices.h),
// interpreted byte by byte into pages: Epson ESC/P (9-pin and 24-pin) and the IBM Proprinter
// command set (with its Alternate Graphics Mode). ESC A n spaces lines n dots of the model's
// vertical density apart (at once in ESC/P, from the next ESC 2 on in the Proprinter's), and
// the pins of a graphics line are one such dot apart. The interpreter knows every command the
// program sends to a printer and a few close relatives; any other command is refused with its place
// in the job, never dropped.
//
// The printer: continuous fan-fold paper 8.5 inches wide, form length 11 inches (ESC C sets 1
// to 22 inches), the print head's first column 0.25 inch from the left edge and 80 columns of
// pica (10 to the inch), 6 lines to the inch until the job sets a spacing. Each sheet's top of
// form, where its first line's top is, lies a third of an inch below its top edge, and the
// printer skips the perforation: a line that would begin less than a third of an inch above
// the sheet's bottom edge, or that would not end above it, begins at the next top of form. So
// a sheet of 11 inches holds 62 lines of a sixth of an inch, and nothing printed passes a
// sheet's edge. A line that would pass column 80 goes on at the start of the next line;
// graphics past the right margin are not printed, as on the printer. Graphics lines are 8
// dots tall at the printer's vertical density. The paper is a box of kSheetsInBox sheets.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "page/page.h"
#include "platform/devices.h"

namespace q2::page {

// Sheets of fan-fold paper the printer holds: a carton's worth for each target in a run.
inline constexpr std::size_t kSheetsInBox = 2500;

// Where an interpretation stopped.
struct Refusal {
  std::size_t offset = 0;   // of the command's first byte in the job
  std::string reason;       // "ESC 'x' (27 120) is not a command of this printer"
  bool outOfPaper = false;  // the job needed a sheet past the box's last
};

// Interprets one job, starting with the printer's power-on state, and appends the pages it
// prints to `pages`: a form feed or running past the form length ends a page; the job's last
// page is appended if anything was printed on it or the paper moved. The pages already in
// `pages` count against the box of paper. Returns false with `refusal` filled for a command
// the printer does not know, a command cut short by the end of the job, a form length out of
// range, or a job that runs out of paper; the pages printed up to it are appended.
bool InterpretJob(std::string_view job, const PrinterModel& model, std::vector<Page>& pages,
                  Refusal& refusal);

}  // namespace q2::page
