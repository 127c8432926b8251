#include "model/print_layout.h"

#include <string>

#include "model/number_text.h"

namespace q2 {

void PrintText(OutputDevice& out, std::string_view text) {
  int width = out.Width();
  if (width > 0 && out.Column() > 0 && out.Column() + static_cast<int>(text.size()) > width)
    PrintEnd(out);
  out.Put(text);
}

void PrintNumber(OutputDevice& out, float value) {
  PrintText(out, NumberText(value) + " ");
}

void PrintDouble(OutputDevice& out, double value) {
  PrintText(out, DoubleNumberText(value) + " ");
}

void PrintInteger(OutputDevice& out, long long value) {
  PrintText(out, IntegerText(value) + " ");
}

void PrintZone(OutputDevice& out) {
  int column = out.Column();
  int next = (column / kZoneWidth + 1) * kZoneWidth;
  int width = out.Width();
  if (width > 0 && width - next < kZoneWidth) {
    PrintEnd(out);
    return;
  }
  out.Put(std::string(next - column, ' '));
}

void PrintEnd(OutputDevice& out) {
  out.EndLine();
}

}  // namespace q2
