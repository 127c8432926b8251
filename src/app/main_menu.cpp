#include "app/main_menu.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "closure/close_em.h"
#include "core/error_trap.h"
#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "files/data_commands.h"
#include "map/calibration.h"
#include "map/map_plot.h"
#include "reports/coordinate_list.h"
#include "reports/data_display.h"
#include "survey/shot_dialogue.h"
#include "units/parameter_dialogue.h"

namespace q2 {
namespace {

using Command = void (*)(Program&);

struct MenuRow {
  char key;
  Command command;  // nullptr: no command of that name yet
};

// The dispatch table: the key, and the command it runs. Q is handled by the menu loop.
// clang-format off
constexpr MenuRow kDispatch[] = {
    {'C', CLOSE_EM},
    {'D', DISPLAY},
    {'H', Help},
    {'I', PARAMTRS},
    {'K', KALIBRAT},
    {'L', LIST_EM},
    {'M', MAP_EM},
    {'R', READ_EM},
    {'S', SHOOT_EM},
    {'T', THROW_EM},
    {'W', WRITE_EM},
};
// clang-format on

constexpr const char* kMenuLines[] = {
    "Whucchawanna do?",
    "H = Help!",
    "Q = Quit  Save your data first",
    "S = Shoot, enter the deed calls              <SHOOT_EM>",
    "D = Display duh data                         <DISPLAY>",
    "L = List the coordinates                     <LIST_EM>",
    "R = Read file from disk                      <READ_EM>",
    "W = Write file to disk                       <WRITE_EM>",
    "T = Throw out the data",
    "M = Map, draw on screen or printer           <MAP_EM>",
    "C = Close this loop                          <CLOSE_EM>",
    "K = Kalibrate the graphics                   <KALIBRAT>",
    "I = Input parameters of data, read & change  <PARAMTRS>",
    "Control-V = Virtually Virtual Virtuosity     <VVV>",
    "",
};

// Name of the resident hypertext reader that the help screen tells the user to install.
constexpr const char* kReaderName = "HELPREAD";

void PrintMenu(Program& p) {
  for (const char* line : kMenuLines) SayLine(p, line);
  Say(p, MenuKeyList() + "?");
}

Command Lookup(char key) {
  for (const auto& row : kDispatch) {
    if (row.key == key) return row.command;
  }
  return nullptr;
}

// Runs a command; a failure it did not catch costs one line, never the run.
void RunCommand(Program& p, const std::function<void(Program&)>& command) {
  try {
    command(p);
  } catch (const UnhandledError& e) {
    if (p.console.Screen().OutputColumn() != 0) EndLine(p);
    SayLine(p, ErrorLine(e.Number()));
  } catch (const InputEnded&) {
    throw;
  } catch (const std::exception&) {
    if (p.console.Screen().OutputColumn() != 0) EndLine(p);
    SayLine(p, ErrorLine(51));
  }
  if (p.console.Gfx().Mode() != 0) p.console.SetScreenMode(0);
  p.trap.armed = 0;
}

}  // namespace

std::span<const char* const> MenuLines() {
  return kMenuLines;
}

std::string MenuKeyList() {
  std::string keys = "Q";
  for (const auto& row : kDispatch) keys += row.key;
  std::sort(keys.begin(), keys.end());
  std::string list;
  for (char key : keys) list += std::string(1, key) + " ";
  return list;
}

void Help(Program& p) {
  SayLine(p, std::string("For virtually virtual virtuosity, first install ") + kReaderName);
  SayLine(p, "Then Ctrl-V at any time. Use \x18 & \x19 to hilite a hyperlink. \x1A to read.");
  EndLine(p);
  SayLine(p, std::string("This is version ") + kVersionText + " of QUORBEL2, last modified " +
                 kLastChangeDate + ".");
  StrokeKey(p);
}

bool Quit(Program& p) {
  if (p.DataChanged == 0) return true;
  Say(p, "Are you Saved? Y");
  if (AnswerKey(p) != 'N') return true;
  bool saved = false;
  RunCommand(p, [&saved](Program& q) { saved = SaveFirst(q); });
  return saved;
}

void MainMenu(Program& p) {
  for (;;) {
    PrintMenu(p);
    char key = static_cast<char>(AnswerKey(p));
    if (key == 'Q') {
      if (Quit(p)) return;
      continue;
    }
    Command command = Lookup(key);
    if (command) {
      RunCommand(p, command);
    } else {
      SayLine(p, "Me no know how to do dat");
    }
  }
}

}  // namespace q2
