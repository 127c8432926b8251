// LoadParameters on any parameter file: the unit and printer indexes end inside their tables,
// the extension is a point and 1 to 3 characters that DOS allows in one (letters, digits and
// ! # $ % & ' ( ) - @ ^ _ { } ~) and the port is one of the four,
// whatever the file holds; and the set as loaded saves to a file that reads back as the same
// set, unless one of its texts holds a double quote (the file has no way of writing one).
#include <cctype>
#include <string>

#include "fuzz_support.h"
#include "model/number_text.h"
#include "platform/devices.h"
#include "units/parameter_file.h"

namespace {

using q2::fuzz::Require;

// The same number as the file shows it.
bool Same(float a, float b) {
  return q2::NumberText(a) == q2::NumberText(b);
}

bool SameStored(const q2::ParameterSet& a, const q2::ParameterSet& b) {
  return a.DirectionInUnit == b.DirectionInUnit && a.DirectionOutUnit == b.DirectionOutUnit &&
         Same(a.Declination, b.Declination) && a.DistanceInUnit == b.DistanceInUnit &&
         a.DistanceOutUnit == b.DistanceOutUnit && a.FileExtension == b.FileExtension &&
         Same(a.ScreenAspect, b.ScreenAspect) && a.ScreenAspectNote == b.ScreenAspectNote &&
         a.ColorAttribute == b.ColorAttribute && a.PrinterIndex == b.PrinterIndex &&
         a.PrinterPort == b.PrinterPort && Same(a.PrinterAspect, b.PrinterAspect) &&
         a.PrinterAspectNote == b.PrinterAspectNote;
}

bool QuoteFree(const q2::ParameterSet& s) {
  for (const std::string* text :
       {&s.FileExtension, &s.ScreenAspectNote, &s.PrinterPort, &s.PrinterAspectNote})
    if (text->find('"') != std::string::npos) return false;
  return true;
}

bool Within(int index, int last) {
  return index >= 0 && index <= last;
}

bool PlainExtension(const std::string& e) {
  if (e.size() < 2 || e.size() > 4 || e[0] != '.') return false;
  const std::string marks = "!#$%&'()-@^_{}~";
  for (std::size_t i = 1; i < e.size(); ++i) {
    const auto c = static_cast<unsigned char>(e[i]);
    if (c >= 0x80 || (!std::isalnum(c) && marks.find(e[i]) == std::string::npos)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  q2::fuzz::FuzzProgram program;
  q2::Program& p = program.P();
  program.disk.files[q2::kParameterFile] = std::string(q2::fuzz::AsText(data, size));
  try {
    q2::LoadParameters(p);  // the review that follows waits for a key that never comes
  } catch (const q2::InputEnded&) {
  }
  const q2::ParameterSet& s = p.params;
  Require(Within(s.DirectionInUnit, p.units.DirectionUnitLast) &&
              Within(s.DirectionOutUnit, p.units.DirectionUnitLast),
          "direction units inside their table");
  Require(Within(s.DistanceInUnit, p.units.DistanceUnitLast) &&
              Within(s.DistanceOutUnit, p.units.DistanceUnitLast),
          "distance units inside their table");
  Require(Within(s.PrinterIndex, p.printers.last), "printer inside its table");
  Require(PlainExtension(s.FileExtension), "a point and 1 to 3 characters of a DOS extension");
  Require(q2::IsPrinterPort(s.PrinterPort), "one of the four ports");

  std::string saved = q2::ParameterFileText(s);
  q2::ParameterSet back = s;
  if (QuoteFree(s)) {
    Require(q2::ReadParameterFields(saved, back) == 0, "a saved parameter file reads whole");
    Require(SameStored(s, back), "a saved parameter file reads back as the set it was");
  }
  return 0;
}
