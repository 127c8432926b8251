// The keyboard functions every dialogue is built from. None keeps state of its own.
// Each wait for a key ends with the step boundary at which a pending hot key is serviced.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "model/typed_text.h"

namespace q2 {

struct Program;

// How a typed-entry prompt looks: "? " after the prompt or not; a line end after Enter or
// the cursor staying on the line.
struct PromptForm {
  bool questionMark = true;
  bool stayOnLine = false;
};

constexpr PromptForm kAsk{true, false};        // "? ", line end
constexpr PromptForm kPlain{false, false};     // no "? ", line end
constexpr PromptForm kPlainStay{false, true};  // no "? ", cursor stays on the line
constexpr PromptForm kAskStay{true, true};     // "? ", cursor stays on the line

// Prints "It won't work unless you turn NumLock ON." when the hot key was pressed.
void StepBoundary(Program& p);

// Waits for one key without echo and returns it; then the step boundary.
std::uint8_t ReadKey(Program& p);

// Prints "Stroke my key ", waits for any key (no echo), prints character 168 and ends the
// line. Returns the key unchanged.
std::uint8_t StrokeKey(Program& p);

// The one-key answer to a question printed with its default letter last: the cursor goes
// back onto that letter as a block, one key is read and upper-cased (a..z), printed over
// the letter, and the line ends. Returns the key.
std::uint8_t AnswerKey(Program& p);

// Prompt, "? " unless the form omits it, a typed line (echo, Backspace, Esc clears), one item
// split off; "Redo from start" and the prompt again when the line is not one valid item.
std::string TypedText(Program& p, std::string_view prompt, PromptForm form);
float TypedSingle(Program& p, std::string_view prompt, PromptForm form);
std::int16_t TypedInt16(Program& p, std::string_view prompt, PromptForm form);
std::int32_t TypedInt32(Program& p, std::string_view prompt, PromptForm form);

// The length in feet of the user-defined distance unit, typed as a single: Enter keeps
// `current`; a length of 0 or less is refused with the line "A unit must be longer than 0
// feet." and the prompt comes again. Returns a length above 0 (or `current` as it is).
float TypedUnitLength(Program& p, std::string_view prompt, PromptForm form, float current);

// Prints the prompt (never "? "), reads a whole line as typed, commas and quotes included,
// and ends the line.
std::string LineEntry(Program& p, std::string_view prompt);

// Lets the user point at a name of a directory listing just printed from the top of a
// cleared screen. Returns the name under the pointer without blanks, or Esc and a blank.
std::string PointAndPick(Program& p);

}  // namespace q2
