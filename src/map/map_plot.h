// M: the traverse drawn as straight lines from each shot's FROM station to its TO station,
// on the graphics screen at an automatic scale, or at a set scale and then dumped to the
// printer. Without a graphics mode the text-mode map is drawn instead.
// Besides the main menu, S of src/survey draws InstantMap after each shot, and K (in this
// folder) plots the test square with MAP_EM: the one call from the survey commands into the
// map commands.
#pragma once

namespace q2 {

struct Program;

// The M command: asks "<MAP_EM> Send it to the printer? N", plots, waits for a key, prints
// when asked, and ends in text mode. Leaves the printer flag and the window in p.map.
// A printer that cannot print graphics (density 0) gets a line saying so and the map on the
// screen only (the printer flag is then blank).
void MAP_EM(Program& p);

// The instant map of the shot dialogue: the same plot on the screen only, no question.
void InstantMap(Program& p);

}  // namespace q2
