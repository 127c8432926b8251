#include "export/gis_writer.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <functional>
#include <memory>

#include "export/plane_transform.h"

namespace q2::exports {

namespace {

constexpr const char* kMemoryFolder = "/vsimem/quorbel2-export";

// The first failure GDAL reports while it is alive; GDAL prints nothing meanwhile.
class GdalErrors {
 public:
  GdalErrors() {
    CPLPushErrorHandlerEx(&GdalErrors::Keep, this);
    CPLErrorReset();
  }
  ~GdalErrors() { CPLPopErrorHandler(); }
  GdalErrors(const GdalErrors&) = delete;
  GdalErrors& operator=(const GdalErrors&) = delete;
  const std::string& first() const { return first_; }

 private:
  static void CPL_STDCALL Keep(CPLErr kind, CPLErrorNum, const char* message) {
    auto* self = static_cast<GdalErrors*>(CPLGetErrorHandlerUserData());
    if (self && kind >= CE_Failure && self->first_.empty() && message) self->first_ = message;
  }
  std::string first_;
};

// Where the plane's points go: through PROJ, or as local feet (east, north).
using Placer = std::function<bool(PlanePoint, double&, double&)>;

struct Field {
  const char* name;  // ten letters at most, for the Shapefile's dBase table
  OGRFieldType type;
};

constexpr Field kStationFields[] = {
    {"name", OFTString}, {"north_ft", OFTReal}, {"east_ft", OFTReal}};
constexpr Field kCallFields[] = {
    {"name", OFTString},    {"call", OFTInteger}, {"from", OFTString},     {"to", OFTString},
    {"bearing", OFTString}, {"azimuth", OFTReal}, {"distance", OFTString}, {"dist_ft", OFTReal},
    {"curve", OFTString},   {"remark", OFTString}};
constexpr Field kTractFields[] = {{"name", OFTString}, {"area_sqft", OFTReal}, {"acres", OFTReal}};

constexpr double kSquareFeetPerAcre = 43560.0;

struct Output {
  GDALDataset* dataset = nullptr;
  const ExportFormat* format = nullptr;
  const Placer* place = nullptr;
  OGRSpatialReference* reference = nullptr;  // nullptr for local feet
  std::string stem;
  OGRLayer* shared = nullptr;  // the one layer of kOneLayer
};

bool AddFields(OGRLayer* layer, std::span<const Field> fields, const ExportFormat& format) {
  if (format.fixedFields) return true;
  for (const Field& field : fields) {
    if (layer->FindFieldIndex(field.name, TRUE) >= 0) continue;
    OGRFieldDefn definition(field.name, field.type);
    if (layer->CreateField(&definition) != OGRERR_NONE) return false;
  }
  return true;
}

// The layer that features of `kind` go into, made on first use.
OGRLayer* LayerFor(Output& output, const char* kind, OGRwkbGeometryType type,
                   std::span<const Field> fields) {
  const ExportFormat& format = *output.format;
  char** options = const_cast<char**>(format.layerOptions.data());
  if (format.layout == FormatLayout::kOneLayer) {
    if (!output.shared) {
      output.shared =
          output.dataset->CreateLayer(output.stem.c_str(), output.reference, wkbUnknown, options);
      if (!output.shared) return nullptr;
      OGRFieldDefn definition("kind", OFTString);
      if (!format.fixedFields && output.shared->CreateField(&definition) != OGRERR_NONE)
        return nullptr;
    }
    return AddFields(output.shared, fields, format) ? output.shared : nullptr;
  }
  std::string name = format.layout == FormatLayout::kLayerFiles ? output.stem + "_" + kind : kind;
  OGRLayer* layer = output.dataset->CreateLayer(name.c_str(), output.reference, type, options);
  return layer && AddFields(layer, fields, format) ? layer : nullptr;
}

bool Placed(const Output& output, const std::vector<PlanePoint>& path, OGRLineString& line) {
  for (PlanePoint point : path) {
    double x = 0, y = 0;
    if (!(*output.place)(point, x, y)) return false;
    line.addPoint(x, y);
  }
  return true;
}

void SetText(OGRFeature& feature, const char* field, const std::string& text) {
  int index = feature.GetFieldIndex(field);
  if (index >= 0) feature.SetField(index, text.c_str());
}

void SetNumber(OGRFeature& feature, const char* field, double value) {
  int index = feature.GetFieldIndex(field);
  if (index >= 0) feature.SetField(index, value);
}

bool Add(OGRLayer* layer, const char* kind, std::unique_ptr<OGRGeometry> geometry,
         const std::function<void(OGRFeature&)>& fill) {
  if (!layer || !geometry) return false;
  std::unique_ptr<OGRFeature> feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
  SetText(*feature, "kind", kind);
  SetText(*feature, "Layer", kind);  // the drawing layer of a DXF file
  fill(*feature);
  feature->SetGeometryDirectly(geometry.release());
  return layer->CreateFeature(feature.get()) == OGRERR_NONE;
}

// A drawing keeps no attributes: a station's name goes on it as text, on a layer of its own.
bool AddName(OGRLayer* layer, const std::string& name, double x, double y) {
  std::string text;
  for (char c : name) text += c == '"' ? '\'' : c;
  std::unique_ptr<OGRFeature> feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
  SetText(*feature, "Layer", "names");
  feature->SetStyleString(("LABEL(f:\"Arial\",t:\"" + text + "\",s:2g)").c_str());
  feature->SetGeometryDirectly(new OGRPoint(x, y));
  return layer->CreateFeature(feature.get()) == OGRERR_NONE;
}

bool WriteStations(Output& output, const Features& features) {
  OGRLayer* layer = LayerFor(output, "stations", wkbPoint, kStationFields);
  for (const StationFeature& station : features.stations) {
    double x = 0, y = 0;
    if (!(*output.place)(station.at, x, y)) return false;
    auto fill = [&](OGRFeature& f) {
      SetText(f, "name", station.name);
      SetNumber(f, "north_ft", station.at.north);
      SetNumber(f, "east_ft", station.at.east);
    };
    if (!Add(layer, "stations", std::make_unique<OGRPoint>(x, y), fill)) return false;
    if (output.format->fixedFields && !AddName(layer, station.name, x, y)) return false;
  }
  return layer != nullptr;
}

bool WriteCalls(Output& output, const Features& features) {
  OGRLayer* layer = LayerFor(output, "calls", wkbLineString, kCallFields);
  for (const CallFeature& call : features.calls) {
    auto line = std::make_unique<OGRLineString>();
    if (!Placed(output, call.path, *line)) return false;
    auto fill = [&](OGRFeature& f) {
      SetText(f, "name", call.from + " to " + call.to);
      SetNumber(f, "call", call.number);
      SetText(f, "from", call.from);
      SetText(f, "to", call.to);
      SetText(f, "bearing", call.bearing);
      SetNumber(f, "azimuth", call.azimuth);
      SetText(f, "distance", call.distance);
      SetNumber(f, "dist_ft", call.feet);
      SetText(f, "curve", call.curve);
      SetText(f, "remark", call.remark);
    };
    if (!Add(layer, "calls", std::move(line), fill)) return false;
  }
  return layer != nullptr;
}

std::unique_ptr<OGRGeometry> Boundary(const Output& output, const TractFeature& tract) {
  auto ring = std::make_unique<OGRLinearRing>();
  if (!Placed(output, tract.ring, *ring)) return nullptr;
  if (output.format->polygonAsTrack) {
    auto track = std::make_unique<OGRMultiLineString>();
    track->addGeometryDirectly(new OGRLineString(*ring));
    return track;
  }
  auto polygon = std::make_unique<OGRPolygon>();
  polygon->addRingDirectly(ring.release());
  return polygon;
}

bool WriteTract(Output& output, const Features& features) {
  if (!features.tract) return true;
  const TractFeature& tract = *features.tract;
  OGRwkbGeometryType type = output.format->polygonAsTrack ? wkbMultiLineString : wkbPolygon;
  OGRLayer* layer = LayerFor(output, "tract", type, kTractFields);
  auto fill = [&](OGRFeature& f) {
    SetText(f, "name", tract.name);
    SetNumber(f, "area_sqft", tract.squareFeet);
    SetNumber(f, "acres", tract.squareFeet / kSquareFeetPerAcre);
  };
  return Add(layer, "tract", Boundary(output, tract), fill);
}

// Every file under the memory folder, read back and removed.
std::vector<GisFile> Collect(const std::string& folder) {
  std::vector<GisFile> files;
  char** names = VSIReadDir(folder.c_str());
  for (char** name = names; name && *name; ++name) {
    std::string path = folder + "/" + *name;
    vsi_l_offset length = 0;
    GByte* bytes = VSIGetMemFileBuffer(path.c_str(), &length, FALSE);
    if (bytes && std::string(*name) != "." && std::string(*name) != "..")
      files.push_back({*name, std::string(reinterpret_cast<const char*>(bytes), length)});
  }
  CSLDestroy(names);
  VSIRmdirRecursive(folder.c_str());
  return files;
}

bool WriteAll(Output& output, const Features& features) {
  return WriteStations(output, features) && WriteCalls(output, features) &&
         WriteTract(output, features);
}

GDALDriver* Driver(const char* name) {
  GDALDriverManager* drivers = GetGDALDriverManager();
  if (!drivers->GetDriverByName(name)) GDALAllRegister();
  return drivers->GetDriverByName(name);
}

// Writes the features into the memory folder with the format's driver and takes the files.
bool WriteInMemory(const GisRequest& request, const Placer& place, OGRSpatialReference* reference,
                   GisResult& result) {
  const ExportFormat& format = *request.format;
  GdalErrors errors;
  GDALDriver* driver = Driver(format.driver);
  if (!driver) {
    result.error = std::string("this GDAL has no ") + format.driver + " driver";
    return false;
  }
  VSIRmdirRecursive(kMemoryFolder);
  VSIMkdir(kMemoryFolder, 0755);
  std::string folder = kMemoryFolder;
  std::string path = format.layout == FormatLayout::kLayerFiles
                         ? folder + "/" + request.stem
                         : folder + "/" + request.stem + format.extension;
  if (format.layout == FormatLayout::kLayerFiles) folder = path;
  Output output{nullptr, &format, &place, reference, request.stem, nullptr};
  output.dataset = driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown,
                                  const_cast<char**>(format.datasetOptions.data()));
  bool ok = output.dataset && WriteAll(output, *request.features);
  if (output.dataset) GDALClose(output.dataset);
  ok = ok && errors.first().empty();
  std::vector<GisFile> written = Collect(folder);
  VSIRmdirRecursive(kMemoryFolder);
  if (!ok) {
    result.error =
        std::string(format.name) + " driver: " +
        (errors.first().empty() ? "a point cannot be placed or written" : errors.first());
    return false;
  }
  result.files = std::move(written);
  return true;
}

}  // namespace

bool PlaceCorner(const Georeference& where, CornerPlacement& placement, std::string& error) {
  PlaneTransform transform;
  return transform.Prepare(where, true, placement, error);
}

bool WriteGis(const GisRequest& request, GisResult& result) {
  const ExportFormat& format = *request.format;
  const Georeference& where = *request.where;
  bool local = where.kind == Georeference::Kind::kLocal;
  bool toWgs84 = format.coordinates == FormatCoordinates::kGeographic;
  PlaneTransform transform;
  if (!local) {
    if (!transform.Prepare(where, toWgs84, result.placement, result.error)) return false;
    result.placed = true;
  }
  Placer place = [&](PlanePoint p, double& x, double& y) {
    if (!local) return transform.Apply(p, x, y);
    x = p.east;
    y = p.north;
    return true;
  };
  OGRSpatialReference reference;
  if (!local) {
    bool wgs84 = toWgs84 || where.kind == Georeference::Kind::kOrigin;
    reference.SetFromUserInput(wgs84 ? "EPSG:4326" : where.crs.c_str());
    reference.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  }
  return WriteInMemory(request, place, local ? nullptr : &reference, result);
}

}  // namespace q2::exports
