// The main menu: the one loop of the program, and the two commands of its own, H and Q.
#pragma once

namespace q2 {

struct Program;

// Prints the menu, reads a key, runs its command, again and again; returns after Q.
// A failure that no command caught is reported on one line and the menu comes back.
void MainMenu(Program& p);

// H: the help lines, then a key.
void Help(Program& p);

// Q, before the program ends: asks "Are you Saved? Y" when there are unsaved changes and
// runs the W command on N. The program ends whatever W did.
void Quit(Program& p);

}  // namespace q2
