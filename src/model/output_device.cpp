#include "model/output_device.h"

namespace q2 {

int AdvanceColumn(int column, std::string_view bytes) {
  for (char c : bytes) column = (c == '\r' || c == '\n') ? 0 : column + 1;
  return column;
}

void TextDevice::Put(std::string_view bytes) {
  text_ += bytes;
  column_ = AdvanceColumn(column_, bytes);
}

}  // namespace q2
