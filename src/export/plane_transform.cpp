#include "export/plane_transform.h"

#include <proj.h>
#include <proj_experimental.h>

#include <charconv>
#include <cmath>
#include <numbers>

#include "tract/tract.h"

namespace q2::exports {

namespace {

struct PjFree {
  void operator()(PJ* object) const { proj_destroy(object); }
};
using Pj = std::unique_ptr<PJ, PjFree>;

constexpr double kDegree = std::numbers::pi / 180.0;

// The transformation from `source` to `target` with easting (longitude) first.
Pj Between(PJ_CONTEXT* context, PJ* source, PJ* target) {
  Pj raw(proj_create_crs_to_crs_from_pj(context, source, target, nullptr, nullptr));
  if (!raw) return nullptr;
  return Pj(proj_normalize_for_visualization(context, raw.get()));
}

bool Transform(PJ* operation, double& x, double& y) {
  PJ_COORD out = proj_trans(operation, PJ_FWD, proj_coord(x, y, 0, 0));
  if (!std::isfinite(out.xy.x) || !std::isfinite(out.xy.y) || out.xy.x == HUGE_VAL) return false;
  x = out.xy.x;
  y = out.xy.y;
  return true;
}

std::string LastReason(PJ_CONTEXT* context, const std::string& what) {
  int code = proj_context_errno(context);
  return code ? what + ": " + proj_context_errno_string(context, code) : what;
}

}  // namespace

struct PlaneTransform::Objects {
  PJ_CONTEXT* context = proj_context_create();
  Pj toTarget;
  ~Objects() {
    toTarget.reset();
    proj_context_destroy(context);
  }
};

PlaneTransform::PlaneTransform() : objects_(std::make_unique<Objects>()) {
  proj_log_level(objects_->context, PJ_LOG_NONE);
}

PlaneTransform::~PlaneTransform() = default;

namespace {

// The projected system `crs`, its datum's geographic system, and the corner there.
bool ProjectedCorner(PJ_CONTEXT* context, const Georeference& where, Pj& grid, Pj& geodetic,
                     CornerPlacement& placement, std::string& error) {
  std::string authority = where.crs.substr(0, where.crs.find(':'));
  std::string code = where.crs.substr(where.crs.find(':') + 1);
  grid.reset(proj_create_from_database(context, authority.c_str(), code.c_str(), PJ_CATEGORY_CRS, 0,
                                       nullptr));
  if (!grid) {
    error = "unknown coordinate system " + where.crs;
    return false;
  }
  if (proj_get_type(grid.get()) != PJ_TYPE_PROJECTED_CRS) {
    error = where.crs + " (" + proj_get_name(grid.get()) +
            ") is not a projected system; give a geographic corner as --origin LAT,LON";
    return false;
  }
  geodetic.reset(proj_crs_get_geodetic_crs(context, grid.get()));
  Pj coordinates(proj_crs_get_coordinate_system(context, grid.get()));
  double factor = 0;
  if (!geodetic || !coordinates ||
      !proj_cs_get_axis_info(context, coordinates.get(), 0, nullptr, nullptr, nullptr, &factor,
                             nullptr, nullptr, nullptr) ||
      !(factor > 0)) {
    error = LastReason(context, "cannot use " + where.crs);
    return false;
  }
  placement.unitMetres = factor;
  placement.system = proj_get_name(grid.get());
  Pj inverse = Between(context, grid.get(), geodetic.get());
  double x = where.east, y = where.north;
  if (!inverse || !Transform(inverse.get(), x, y)) {
    error = LastReason(context, "the corner " + std::to_string(where.east) + "," +
                                    std::to_string(where.north) + " lies outside " + where.crs);
    return false;
  }
  placement.longitude = x;
  placement.latitude = y;
  return true;
}

// The azimuthal equidistant system in metres centred on the placement's corner.
Pj PlaneAbout(PJ_CONTEXT* context, PJ* geodetic, const CornerPlacement& placement) {
  Pj conversion(proj_create_conversion_azimuthal_equidistant(
      context, placement.latitude, placement.longitude, 0, 0, "Degree", kDegree, "metre", 1.0));
  Pj axes(proj_create_cartesian_2D_cs(context, PJ_CART2D_EASTING_NORTHING, "metre", 1.0));
  if (!conversion || !axes) return nullptr;
  return Pj(
      proj_create_projected_crs(context, "tract plane", geodetic, conversion.get(), axes.get()));
}

// Grid convergence and scale at the corner, from a one-metre step north of it.
bool MeasureGrid(PJ_CONTEXT* context, PJ* plane, PJ* grid, CornerPlacement& placement) {
  Pj toGrid = Between(context, plane, grid);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 1;
  if (!toGrid || !Transform(toGrid.get(), x0, y0) || !Transform(toGrid.get(), x1, y1)) return false;
  placement.convergence = -std::atan2(x1 - x0, y1 - y0) / kDegree;
  placement.scale = std::hypot(x1 - x0, y1 - y0) * placement.unitMetres;
  return true;
}

// `degrees` with twelve decimals, whatever the locale.
std::string Decimal(double degrees) {
  char text[64];
  auto end = std::to_chars(text, text + sizeof text, degrees, std::chars_format::fixed, 12).ptr;
  return std::string(text, end);
}

// For a corner on WGS84 the plane's projection alone, inverted: no system need be looked up
// in PROJ's database, which costs more than the rest of an export.
Pj PlaneToWgs84(PJ_CONTEXT* context, const Georeference& where) {
  std::string pipeline = "+proj=pipeline +step +inv +proj=aeqd +lat_0=" + Decimal(where.latitude) +
                         " +lon_0=" + Decimal(where.longitude) +
                         " +x_0=0 +y_0=0 +ellps=WGS84 +step +proj=unitconvert +xy_in=rad "
                         "+xy_out=deg";
  return Pj(proj_create(context, pipeline.c_str()));
}

}  // namespace

bool PlaneTransform::Prepare(const Georeference& where, bool toWgs84, CornerPlacement& placement,
                             std::string& error) {
  PJ_CONTEXT* context = objects_->context;
  if (where.kind == Georeference::Kind::kOrigin) {
    placement = PlacementOfOrigin(where);
    objects_->toTarget = PlaneToWgs84(context, where);
    if (!objects_->toTarget) error = LastReason(context, "cannot place the corner");
    return objects_->toTarget != nullptr;
  }
  Pj wgs84(proj_create_from_database(context, "EPSG", "4326", PJ_CATEGORY_CRS, 0, nullptr));
  if (!wgs84) {
    error = LastReason(context, "the coordinate library has no WGS 84 (is proj-data installed?)");
    return false;
  }
  Pj grid, geodetic;
  placement = CornerPlacement{};
  if (!ProjectedCorner(context, where, grid, geodetic, placement, error)) return false;
  placement.geodetic = proj_get_name(geodetic.get());
  Pj plane = PlaneAbout(context, geodetic.get(), placement);
  if (!plane || !MeasureGrid(context, plane.get(), grid.get(), placement)) {
    error = LastReason(context, "cannot place the corner");
    return false;
  }
  PJ* target = toWgs84 ? wgs84.get() : grid.get();
  objects_->toTarget = Between(context, plane.get(), target);
  if (!objects_->toTarget) {
    error = LastReason(context, "no transformation to " + std::string(proj_get_name(target)));
    return false;
  }
  return true;
}

bool PlaneTransform::Apply(PlanePoint point, double& x, double& y) const {
  double east = point.east / tract::kFeetPerMetre;
  double north = point.north / tract::kFeetPerMetre;
  if (!objects_->toTarget || !Transform(objects_->toTarget.get(), east, north)) return false;
  x = east;
  y = north;
  return true;
}

}  // namespace q2::exports
