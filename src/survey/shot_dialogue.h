// The shot dialogue, command S: shots entered one after the other, each as TO station, FROM
// station, direction, distance and remark, until q at a TO prompt.
#pragma once

namespace q2 {

struct Program;

// Begins a survey on an empty table (else asks the numbering questions), asks for the instant
// map, then takes shots into rows RowCount on, each reduced to coordinates when completed and
// counted in DataChanged. "-" walks back through the prompts of a shot; at the TO prompt it
// reopens the last shot completed in this run at its Remark prompt, with the line "Reopened
// the shot to TO from FROM; q at TO keeps it as it was." A reopened shot is replaced only
// when it is finished anew; the shots reopened above it then come back, reduced again. Q or q
// at a TO prompt ends the command, and every reopened shot not finished anew stays in the
// table exactly as it was. When the table is full (row RowBound used), says so and ends.
void SHOOT_EM(Program& p);

}  // namespace q2
