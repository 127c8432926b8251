// Places texts on a sheet so that none touches another, a line or a mark: along a line (a
// call's bearing and distance, on either side or both on one), or near a spot (a station's
// name, a line's number, a note), close by where there is room, else farther off with a
// leader back to the spot; a text with no room anywhere is left off and counted, never
// printed over another. Coordinates are points of the sheet.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "plat/label_space.h"
#include "plat/sheet.h"

namespace q2::plat {

// `angle` (radians, clockwise as the paper is seen) or the opposite direction, whichever lies
// in the readable half-plane -120° <= angle < 60°: a text reads from the bottom of the sheet,
// or, when its line is within 30° of vertical and leans west, from the right (bottom to top),
// never from the top or the left.
double ReadableAngle(double angle);

// True when `angle` lies in the readable half-plane (to 1e-9 radians).
bool Readable(double angle);

// The box a text of `metrics` fills, its padding included, when centred at `centre` and
// turned by `angle`.
Box TextBox(const TextMetrics& metrics, Spot centre, double angle);

struct PlacedTexts {
  std::vector<Text> texts;
  std::vector<Box> boxes;       // of each text, in the same order
  std::vector<Stroke> leaders;  // from a spot to its text set off from it, straight or bent once
  int leftOff = 0;              // texts left off the sheet: no room was left for them
  std::vector<Spot> leftOffAt;  // the spot of each text left off: its mark's, its line's start
};

class LabelPlacer {
 public:
  // Texts lie wholly within `area`.
  LabelPlacer(TextMeasure& measure, double left, double top, double right, double bottom);

  // What texts must keep clear of.
  void AddSegment(Spot a, Spot b);
  void AddArc(const Arc& arc);
  void AddMark(Spot centre, double radius);  // a mark of `radius` points around `centre`

  // `upper` above the line from `a` to `b` and `lower` below it, or both on one side, each
  // set along the line, reading in the readable half-plane, with no other line between a text
  // and its line. False, placing nothing, when no place along the line has room.
  bool AlongLine(Spot a, Spot b, const std::string& upper, const std::string& lower,
                 const TextStyle& style);

  // `text` upright beside the mark of `radius` points at `spot`, first on the side pointing
  // along (awayX, awayY) (any length; 0, 0 for no preference); farther off with a leader when
  // there is no room beside it; left off, and counted, when there is none at all. A text
  // beside a mark added, with no leader, is nearer that mark than any other. True when it
  // was placed.
  bool NearSpot(Spot spot, double radius, double awayX, double awayY, const std::string& text,
                const TextStyle& style);

  // `text` upright centred on `spot` (a tract's name within it), or beside it when that
  // has no room; its leader, if it needs one, may cross the lines around the spot (no other
  // leader crosses a line).
  void AtSpot(Spot spot, const std::string& text, const TextStyle& style);

  // `text` upright beside the line from `a` to `b` (a line's or a curve's number), or
  // farther off with a leader (a short one where there is room) to a spot of the line, first
  // towards (towardX, towardY); left off, and counted, when there is no room at all. True
  // when it was placed.
  bool BesideLine(Spot a, Spot b, double towardX, double towardY, const std::string& text,
                  const TextStyle& style);

  PlacedTexts& Result() { return placed_; }

 private:
  struct Measured {
    std::string text;
    TextMetrics metrics;
  };
  // The leaders a text may have: longer than `above` points, no longer than `longest`; and
  // whether they may cross lines (never other leaders, texts or marks).
  struct Leaders {
    double above = 0;
    double longest;
    bool overLines = false;
  };
  Measured MeasureText(const std::string& text, const TextStyle& style);
  // NearSpot of a text measured, its leader as `leaders` allow.
  bool Near(Spot spot, double radius, double awayX, double awayY, const Measured& name,
            const TextStyle& style, const Leaders& leaders);
  // A way out from a spot for a leader, and how far out from the spot a leader that way is
  // known to be clear, or none (`blocked`) when it meets what it must not: a longer one would
  // meet it too.
  struct Way {
    double dx, dy;  // a unit vector
    double clearTo;
    bool blocked = false;
  };
  // The 120 ways out from a mark of `radius`, the one nearest (wayX, wayY) first (any length;
  // 0, 0 for none), then alternately either side of it, none yet looked at.
  static std::vector<Way> WaysOut(double wayX, double wayY, double radius);
  // Set off from the mark of `radius` at `spot` along `ways` at growing distances, with a
  // leader as `leaders` allow; false when no such place has room. What it finds of each way
  // stays in `ways` for another look from the same spot while nothing else is placed.
  // When no straight leader finds a place, a leader that bends once: out along a way found
  // clear, then level, away from the spot's side, to a text at its end.
  bool WithLeader(Spot spot, double radius, std::vector<Way>& ways, const Leaders& leaders,
                  const Measured& text, const TextStyle& style);
  // The leader that bends once of WithLeader, along `ways` as far as they are known clear.
  bool Bent(Spot spot, double radius, std::vector<Way>& ways, const Leaders& leaders,
            const Measured& text, const TextStyle& style);
  // Places `text` in `box` with the leader through `spots` (two, or three when it bends), which
  // no later leader may cross; true.
  bool Lead(std::vector<Spot> spots, const Measured& text, const Box& box, const TextStyle& style);
  // True when an upright text in `box`, set off from the mark at `spot` without a leader,
  // reads as that mark's: no other mark is nearer to its centre, and nothing lies between.
  bool Unmistakable(Spot spot, const Box& box) const;
  // Places `text` in `box`; true.
  bool Put(const Measured& text, const Box& box, const TextStyle& style);
  // Counts a text of `spot` left off; false.
  bool LeaveOff(Spot spot);

  TextMeasure& measure_;
  LabelSpace space_;
  PlacedTexts placed_;
  double markRadius_ = 0;    // of the largest mark added
  std::vector<Spot> marks_;  // the centres of the marks added
};

}  // namespace q2::plat
