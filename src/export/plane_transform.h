// The tract's plane placed on the earth through PROJ: an azimuthal equidistant projection
// centred on the beginning corner (so distances and true azimuths from the corner are kept),
// on the datum of the georeference, then into the coordinates an export is written in. Part
// of the GIS module.
#pragma once
#include <memory>
#include <string>

#include "export/export_features.h"
#include "export/georeference.h"
#include "export/gis_module.h"

namespace q2::exports {

class PlaneTransform {
 public:
  PlaneTransform();
  ~PlaneTransform();
  PlaneTransform(const PlaneTransform&) = delete;
  PlaneTransform& operator=(const PlaneTransform&) = delete;

  // Prepares the transformation of `where` (kOrigin or kProjected) into WGS84 longitude and
  // latitude (`toWgs84`, and always for kOrigin) or into the projected system, and fills
  // `placement`. False with a one-line reason in `error`.
  bool Prepare(const Georeference& where, bool toWgs84, CornerPlacement& placement,
               std::string& error);

  // `point` in the target: longitude and latitude in degrees, or easting and northing in the
  // system's unit. False (x and y unchanged) when the library cannot take the point.
  bool Apply(PlanePoint point, double& x, double& y) const;

 private:
  struct Objects;
  std::unique_ptr<Objects> objects_;
};

}  // namespace q2::exports
