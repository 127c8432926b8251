#include "page/printer_language.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace q2::page {
namespace {

constexpr double kLeftMargin = 0.25;  // inches from the sheet's left edge to column 1
constexpr int kColumns = 80;
constexpr double kPica = 0.1;  // inches a character
constexpr double kRightMargin = kLeftMargin + kColumns * kPica;
constexpr double kSixthInch = 1.0 / 6.0;
constexpr double kFormLength = 11.0;
constexpr double kShortestForm = 1.0;  // inches: ESC C 0 1
constexpr double kLongestForm = 22.0;  // inches: ESC C 0 22
constexpr int kMostFormLines = 127;    // ESC C n
constexpr double kEpsilon = 1e-9;
// Fan-fold paper as it is loaded: the first line's top a third of an inch (8.5 mm) below the
// perforation, and the printer skips the perforation so that no line begins within a third
// of an inch above it.
constexpr double kTopOfForm = 1.0 / 3.0;
constexpr double kBottomMargin = 1.0 / 3.0;

// Shown in a refusal: "1.5 inches".
std::string InchText(double inches) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g inches", inches);
  return text;
}

constexpr std::uint8_t kEsc = 27;

// The 8-dot graphics modes of ESC "*": horizontal dots per inch by mode number.
constexpr std::array<int, 8> kBitImageDensities = {60, 120, 120, 240, 80, 72, 90, 144};

class Printer;
using Handler = bool (Printer::*)();

// One ESC command: its letter, the languages that know it, what it does.
struct EscCommand {
  std::uint8_t letter;
  bool escP;
  bool proprinter;
  Handler run;
};

class Printer {
 public:
  Printer(std::string_view job, const PrinterModel& model, std::vector<Page>& pages)
      : job_(job), model_(model), pages_(pages) {
    Reset();
  }

  bool Run(Refusal& refusal) {
    while (next_ < job_.size()) {
      start_ = next_;
      if (!Step()) {
        refusal = {start_, reason_, outOfPaper_};
        break;
      }
    }
    if (pageUsed_ && !outOfPaper_) pages_.push_back(page_);
    return reason_.empty();
  }

  // The commands, one row each.
  bool Reset() {
    lineSpacing_ = kSixthInch;
    storedSpacing_.reset();
    x_ = kLeftMargin;
    return SetFormLength(kFormLength);
  }
  bool InitialConditions() {  // ESC [ K n1 n2 and n bytes of conditions
    std::uint8_t k = 0, low = 0, high = 0;
    if (!Take(k) || k != 'K') return Refuse("ESC [ is followed by K in this printer's commands");
    if (!Take(low) || !Take(high)) return false;
    std::size_t count = low + 256u * high;
    if (job_.size() - next_ < count) return Refuse("ESC [ K is cut short by the end of the job");
    next_ += count;
    return Reset();
  }
  bool SpacingInDots() {  // ESC A n
    std::uint8_t n = 0;
    if (!Take(n)) return false;
    double spacing = n / static_cast<double>(model_.verticalDensity);
    if (model_.language == PrinterLanguage::kProprinter) {
      storedSpacing_ = spacing;  // takes effect at ESC 2
    } else {
      lineSpacing_ = spacing;
    }
    return true;
  }
  bool SixthOrStoredSpacing() {  // ESC 2
    lineSpacing_ = model_.language == PrinterLanguage::kProprinter && storedSpacing_
                       ? *storedSpacing_
                       : kSixthInch;
    return true;
  }
  bool EighthSpacing() {  // ESC 0
    lineSpacing_ = 1.0 / 8.0;
    return true;
  }
  bool FineSpacing() {  // ESC 3 n: n steps of a third of a dot
    std::uint8_t n = 0;
    if (!Take(n)) return false;
    lineSpacing_ = n / (3.0 * model_.verticalDensity);
    return true;
  }
  bool FormLength() {  // ESC C n (lines) or ESC C 0 n (inches)
    std::uint8_t n = 0;
    if (!Take(n)) return false;
    double length = n;
    if (n != 0) {
      length = n * lineSpacing_;
      if (n > kMostFormLines || length < kShortestForm - kEpsilon ||
          length > kLongestForm + kEpsilon)
        return Refuse("ESC C " + std::to_string(n) + " sets a form length of " + InchText(length) +
                      " at this line spacing; it takes 1 to " + std::to_string(kMostFormLines) +
                      " lines making 1 to 22 inches");
    } else {
      if (!Take(n)) return false;
      if (n < kShortestForm || n > kLongestForm)
        return Refuse("ESC C 0 takes a form length of 1 to 22 inches");
      length = n;
    }
    return SetFormLength(length);
  }
  bool SingleDensity() { return BitImage(60); }      // ESC K
  bool DoubleDensity() { return BitImage(120); }     // ESC L
  bool DoubleSpeed() { return BitImage(120); }       // ESC Y
  bool QuadrupleDensity() { return BitImage(240); }  // ESC Z
  bool BitImageMode() {                              // ESC * m
    std::uint8_t m = 0;
    if (!Take(m)) return false;
    if (m >= kBitImageDensities.size())
      return Refuse("ESC * " + std::to_string(m) + " is not an 8-dot graphics mode");
    return BitImage(kBitImageDensities[m]);
  }

 private:
  bool Step() {
    std::uint8_t byte = 0;
    Take(byte);
    if (byte == kEsc) return Escape();
    if (byte >= 32 && byte != 127) return Print(static_cast<char>(byte));
    switch (byte) {
      case 13:
        x_ = kLeftMargin;
        return true;
      case 10:
        if (model_.language == PrinterLanguage::kEscP) x_ = kLeftMargin;  // LF returns the carriage
        return Feed(lineSpacing_);
      case 11:
        return Feed(lineSpacing_);  // no vertical tabs set: a line feed
      case 12:
        x_ = kLeftMargin;
        return NextSheet();
      case 9:
        Tab();
        return true;
      case 8:
        x_ = std::max(kLeftMargin, x_ - kPica);  // never past the left margin
        return true;
      case 7:
        return true;  // the bell rings; nothing reaches the paper
      default:
        return Refuse("control character " + std::to_string(byte) + " is not understood");
    }
  }

  bool Escape() {
    static constexpr std::array<EscCommand, 12> kCommands = {{
        {'@', true, false, &Printer::Reset},
        {'[', false, true, &Printer::InitialConditions},
        {'A', true, true, &Printer::SpacingInDots},
        {'2', true, true, &Printer::SixthOrStoredSpacing},
        {'0', true, true, &Printer::EighthSpacing},
        {'3', true, true, &Printer::FineSpacing},
        {'C', true, true, &Printer::FormLength},
        {'K', true, true, &Printer::SingleDensity},
        {'L', true, true, &Printer::DoubleDensity},
        {'Y', true, true, &Printer::DoubleSpeed},
        {'Z', true, true, &Printer::QuadrupleDensity},
        {'*', true, true, &Printer::BitImageMode},
    }};
    std::uint8_t letter = 0;
    if (!Take(letter)) return false;
    bool escP = model_.language == PrinterLanguage::kEscP;
    for (const EscCommand& command : kCommands) {
      if (command.letter == letter && (escP ? command.escP : command.proprinter))
        return (this->*command.run)();
    }
    std::string shown =
        letter >= 32 && letter < 127 ? std::string(1, static_cast<char>(letter)) : std::string();
    return Refuse("ESC '" + shown + "' (27 " + std::to_string(letter) +
                  ") is not a command of this printer");
  }

  bool Take(std::uint8_t& byte) {
    if (next_ >= job_.size()) return Refuse("the command is cut short by the end of the job");
    byte = static_cast<std::uint8_t>(job_[next_++]);
    return true;
  }

  bool Refuse(std::string reason) {
    reason_ = std::move(reason);
    return false;
  }

  bool Print(char c) {
    if (x_ > kRightMargin - kPica + kEpsilon) {  // past column 80: on at the next line
      x_ = kLeftMargin;
      if (!Feed(lineSpacing_)) return false;
    }
    if (!MakeRoom(kSixthInch)) return false;
    if (!ContinuesLastRun()) page_.text.push_back({x_, y_, {}});
    page_.text.back().text += c;
    x_ += kPica;
    pageUsed_ = true;
    return true;
  }

  // True when the next character goes right after the last one printed on this page.
  bool ContinuesLastRun() const {
    if (page_.text.empty()) return false;
    const TextRun& run = page_.text.back();
    double end = run.x + kPica * static_cast<double>(run.text.size());
    return run.y == y_ && std::fabs(end - x_) < kEpsilon;
  }

  void Tab() {
    double column = (x_ - kLeftMargin) / kPica;
    int next = (static_cast<int>(column + kEpsilon) / 8 + 1) * 8;
    if (next >= kColumns) return;
    x_ = kLeftMargin + next * kPica;
  }

  bool BitImage(int density) {
    std::uint8_t low = 0, high = 0;
    if (!Take(low) || !Take(high)) return false;
    std::size_t count = low + 256u * high;
    if (job_.size() - next_ < count)
      return Refuse("the graphics are cut short by the end of the job");
    double step = 1.0 / density;
    std::size_t fits =
        x_ >= kRightMargin ? 0 : static_cast<std::size_t>((kRightMargin - x_) / step + kEpsilon);
    std::size_t shown = count < fits ? count : fits;
    if (shown > 0 && !MakeRoom(8.0 / model_.verticalDensity)) return false;
    if (shown > 0) {
      page_.graphics.push_back(
          {x_, y_, step, 1.0 / model_.verticalDensity, std::string(job_.substr(next_, shown))});
      pageUsed_ = true;
    }
    next_ += count;
    x_ += static_cast<double>(shown) * step;
    return true;
  }

  // Moves the paper `inches` up. False when the paper runs out.
  bool Feed(double inches) {
    y_ += inches;
    pageUsed_ = true;
    return SkipPerforation();
  }

  // A line that would begin in the bottom margin, past the sheet, or within the next sheet's
  // top margin begins at the next sheet's top of form instead. False when the paper runs out.
  bool SkipPerforation() {
    while (y_ > page_.height - kBottomMargin - kEpsilon) {
      double past = y_ - page_.height;
      if (!NextSheet()) return false;
      if (past > kTopOfForm) y_ = past, pageUsed_ = true;
    }
    return true;
  }

  // Sheets are `length` inches long from the sheet under the head on, unless what is printed
  // on that one would then pass its bottom margin: then it keeps its length and the next
  // sheet has the new one. False when the paper runs out.
  bool SetFormLength(double length) {
    formLength_ = length;
    if (LowestPrinted() <= length - kBottomMargin + kEpsilon) page_.height = length;
    return SkipPerforation();
  }

  // Inches from the sheet's top to the bottom of the lowest line printed on it (0 for none).
  double LowestPrinted() const {
    double lowest = 0;
    for (const TextRun& run : page_.text) lowest = std::max(lowest, run.y + kSixthInch);
    for (const DotColumns& line : page_.graphics)
      lowest = std::max(lowest, line.y + 8 * line.pinStep);
    return lowest;
  }

  // Before something `height` inches tall is printed at the head: the sheet's printable part
  // must hold it, or it goes to the top of form of the next sheet. Anything taller than a
  // whole sheet's printable part is printed at a top of form as far as it goes.
  bool MakeRoom(double height) {
    bool fits = y_ + height <= page_.height - kBottomMargin + kEpsilon;
    return fits || y_ <= kTopOfForm + kEpsilon || NextSheet();
  }

  // Ends the sheet under the head; the next one starts with the head at its top of form.
  // False, with the job refused, when the box of paper is used up.
  bool NextSheet() {
    pages_.push_back(page_);
    if (pages_.size() >= kSheetsInBox) {
      outOfPaper_ = true;
      return Refuse("the printer is out of paper after " + std::to_string(kSheetsInBox) +
                    " sheets");
    }
    page_ = Page{};
    page_.height = formLength_;
    pageUsed_ = false;
    y_ = kTopOfForm;
    return true;
  }

  std::string_view job_;
  PrinterModel model_;
  std::vector<Page>& pages_;
  std::size_t next_ = 0;
  std::size_t start_ = 0;
  std::string reason_;

  bool outOfPaper_ = false;

  double x_ = kLeftMargin;
  double y_ = kTopOfForm;
  double lineSpacing_ = kSixthInch;
  std::optional<double> storedSpacing_;
  double formLength_ = kFormLength;
  Page page_;
  bool pageUsed_ = false;
};

}  // namespace

bool InterpretJob(std::string_view job, const PrinterModel& model, std::vector<Page>& pages,
                  Refusal& refusal) {
  Printer printer(job, model, pages);
  return printer.Run(refusal);
}

}  // namespace q2::page
