// The main menu: the one loop of the program, and the two commands of its own, H and Q.
#pragma once

namespace q2 {

struct Program;

// Prints the menu, reads a key, runs its command, again and again; returns after Q.
// A failure that no command caught is reported on one line and the menu comes back.
void MainMenu(Program& p);

// H: the help lines, then a key.
void Help(Program& p);

// Q: asks "Are you Saved? Y" when there are unsaved changes and runs W on N. Returns true
// when the program may end: not when W was run and saved nothing ("The data are not
// saved."), so no data are lost.
bool Quit(Program& p);

}  // namespace q2
