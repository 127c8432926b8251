// The entry points of the GIS module, found by name when `quorbel2 export` loads it.
#include "export/gis_module.h"

#include "export/gis_writer.h"

extern "C" {

bool Quorbel2PlaceCorner(const q2::exports::Georeference& where,
                         q2::exports::CornerPlacement& placement, std::string& error) {
  return q2::exports::PlaceCorner(where, placement, error);
}

bool Quorbel2WriteGis(const q2::exports::GisRequest& request, q2::exports::GisResult& result) {
  return q2::exports::WriteGis(request, result);
}
}

namespace q2::exports {
// The entry points have the types the caller casts them to.
static_assert(std::is_same_v<decltype(&Quorbel2PlaceCorner), PlaceCornerFunction>);
static_assert(std::is_same_v<decltype(&Quorbel2WriteGis), WriteGisFunction>);
}  // namespace q2::exports
