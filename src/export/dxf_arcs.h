// True arcs in a drawing: the DXF that GDAL writes holds straight polylines only, so a curve's
// call is written as its chord and its polyline is then given the bulge of its arc. Part of
// the GIS module.
#pragma once
#include <string>
#include <vector>

namespace q2::exports {

// A curve's chord as it stands in the drawing, and the bulge of its arc.
struct DrawingArc {
  double x0 = 0, y0 = 0;  // the start, in the drawing's coordinates
  double x1 = 0, y1 = 0;  // the end
  double bulge = 0;       // tan(delta / 4): positive counter-clockwise, negative clockwise
};

// The bulge of a curve of central angle `delta` (degrees) bending right (clockwise) or left.
double BulgeOf(double delta, bool right);

// `dxf` (a whole DXF file as GDAL writes it) with each two-vertex LWPOLYLINE whose vertices
// are those of an arc of `arcs` (to a millionth of a unit) given that arc's bulge at its first
// vertex. Returns how many polylines were given one.
std::size_t BulgeArcs(std::string& dxf, const std::vector<DrawingArc>& arcs);

}  // namespace q2::exports
