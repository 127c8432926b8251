#include "export/export_files.h"

#include "export/survex.h"
#include "platform/module.h"
#include "platform/tool_files.h"

namespace q2::exports {

namespace {

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The output's file name without its folder and its format's extension.
std::string StemOf(const std::string& path, const ExportFormat& format) {
  std::string name = path.substr(FolderOf(path).size());
  std::string extension = format.extension;
  bool hasExtension = name.size() > extension.size() && ExportFormatOfPath(name) == &format;
  return hasExtension ? name.substr(0, name.size() - extension.size()) : name;
}

template <typename Function>
Function Entry(const char* symbol, ExportResult& result) {
  void* address = ModuleSymbol(kGisModule, symbol, result.error);
  if (!address) result.failure = ExportFailure::kWriting;
  return reinterpret_cast<Function>(address);
}

bool Fail(ExportResult& result, ExportFailure failure, std::string error) {
  result.failure = failure;
  result.error = std::move(error);
  return false;
}

// Writes `files` as `path` (the one named STEM.EXT) and beside it (the others), none of them
// over `input`.
bool WriteFiles(const std::vector<GisFile>& files, const std::string& path, const std::string& main,
                const std::string& input, ExportResult& result) {
  std::vector<std::string> targets;
  for (const GisFile& file : files)
    targets.push_back(file.name == main ? path : FolderOf(path) + file.name);
  for (const std::string& target : targets)
    if (IsSameFile(target, input))
      return Fail(result, ExportFailure::kWriting,
                  "refusing to write " + target + " over the input " + input);
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string error;
    if (!WriteWholeFile(targets[i], files[i].bytes, error))
      return Fail(result, ExportFailure::kWriting, error);
    result.paths.push_back(targets[i]);
  }
  return true;
}

bool Place(const Georeference& where, ExportResult& result) {
  if (where.kind == Georeference::Kind::kLocal) return true;
  auto place = Entry<PlaceCornerFunction>(kPlaceCornerSymbol, result);
  if (!place) return false;
  std::string error;
  if (!place(where, result.placement, error))
    return Fail(result, ExportFailure::kGeoreference, error);
  result.placed = true;
  return true;
}

std::vector<GisFile> Survex(const tract::Tract& tract, double rotation, const Georeference& where,
                            const std::string& stem, ExportResult& result) {
  if (!Place(where, result)) return {};
  if (result.placed && where.kind == Georeference::Kind::kProjected &&
      result.placement.unitMetres != 1.0) {
    Fail(result, ExportFailure::kGeoreference,
         "Survex works in metres, and " + where.crs + " (" + result.placement.system +
             ") does not; give a system in metres or --origin LAT,LON");
    return {};
  }
  return {{stem + ".svx", SurvexText(tract, rotation, where, result.placement)}};
}

std::vector<GisFile> Gis(const tract::Tract& tract, double rotation, const Georeference& where,
                         const ExportFormat& format, const std::string& stem,
                         ExportResult& result) {
  auto write = Entry<WriteGisFunction>(kWriteGisSymbol, result);
  if (!write || !Place(where, result)) return {};
  Features features = BuildFeatures(tract, rotation);
  GisRequest request{&features, &where, &format, stem};
  std::vector<GisFile> files;
  std::string error;
  if (!write(request, files, error)) Fail(result, ExportFailure::kWriting, error);
  return files;
}

}  // namespace

bool FormatTakes(const ExportFormat& format, const Georeference& where, std::string& error) {
  bool local = where.kind == Georeference::Kind::kLocal;
  if (format.coordinates == FormatCoordinates::kGeographic && local) {
    error = std::string(format.name) +
            " holds longitude and latitude: place the beginning corner with --origin LAT,LON "
            "or --crs EPSG:NNNN --at E,N";
    return false;
  }
  if (format.coordinates == FormatCoordinates::kPlane &&
      where.kind == Georeference::Kind::kOrigin) {
    error = std::string(format.name) +
            " holds plane coordinates: give --crs EPSG:NNNN --at E,N, or no georeference for "
            "feet from the beginning corner";
    return false;
  }
  return true;
}

ExportResult Export(const tract::Tract& tract, double rotation, const Georeference& where,
                    const ExportFormat& format, const std::string& path, const std::string& input) {
  ExportResult result;
  if (!FormatTakes(format, where, result.error)) {
    result.failure = ExportFailure::kGeoreference;
    return result;
  }
  std::string stem = StemOf(path, format);
  std::vector<GisFile> files = format.driver ? Gis(tract, rotation, where, format, stem, result)
                                             : Survex(tract, rotation, where, stem, result);
  if (result.failure == ExportFailure::kNone)
    WriteFiles(files, path, stem + format.extension, input, result);
  return result;
}

}  // namespace q2::exports
