// The main menu: the one loop of the program, and the two commands of its own, H and Q.
#pragma once
#include <span>
#include <string>

namespace q2 {

struct Program;

// Prints the menu, reads a key, runs its command, again and again; returns after Q.
// A failure that no command caught is reported on one line and the menu comes back.
void MainMenu(Program& p);

// The lines of the menu, each printed with a line end, the last one empty.
std::span<const char* const> MenuLines();

// The keys of the menu after its lines: every command's key and Q, in alphabetical order,
// each with a blank ("C D H I K L M Q R S T W "); the menu prints "?" after them.
std::string MenuKeyList();

// H: the help lines, then a key.
void Help(Program& p);

// Q: asks "Are you Saved? Y" when there are unsaved changes and runs W on N. Returns true
// when the program may end: not when W was run and saved nothing ("The data are not
// saved."), so no data are lost.
bool Quit(Program& p);

}  // namespace q2
