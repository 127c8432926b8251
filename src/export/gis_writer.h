// Writing the features with GDAL/OGR into memory, one code path for every format with a
// driver. Part of the GIS module; the module's entry points call this.
#pragma once
#include <string>
#include <vector>

#include "export/gis_module.h"

namespace q2::exports {

// What WriteGisFunction does (see gis_module.h).
bool WriteGis(const GisRequest& request, GisResult& result);

// What PlaceCornerFunction does (see gis_module.h).
bool PlaceCorner(const Georeference& where, CornerPlacement& placement, std::string& error);

}  // namespace q2::exports
