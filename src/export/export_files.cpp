#include "export/export_files.h"

#include <cstdint>
#include <optional>

#include "export/plane_reach.h"
#include "export/survex.h"
#include "platform/file_replacement.h"
#include "platform/module.h"
#include "platform/private_folder.h"
#include "platform/tool_files.h"
#include "platform/tool_streams.h"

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
Function Entry(const char* symbol, ExportFailure& failure, std::string& error) {
  void* address = ModuleSymbol(kGisModule, symbol, error);
  if (!address) failure = ExportFailure::kWriting;
  return reinterpret_cast<Function>(address);
}

bool Fail(ExportResult& result, ExportFailure failure, std::string error) {
  result.failure = failure;
  result.error = std::move(error);
  return false;
}

// Writes the Survex text as `path`, none of it over `input`; to standard output when `path`
// is "-".
bool WriteText(const std::string& text, const std::string& path, const std::string& input,
               ExportResult& result) {
  std::string error;
  if (path == kStandardOutputName) {
    if (!WriteStandardOutput(text, error)) return Fail(result, ExportFailure::kWriting, error);
    result.paths.push_back("standard output");
    return true;
  }
  if (!WriteFileSet({{path, text}}, {input}, error, kStandardOutputHint))
    return Fail(result, ExportFailure::kWriting, error);
  result.paths.push_back(path);
  return true;
}

// Places the corner for Survex data: through the module for a projected system only.
bool Place(const Georeference& where, ExportResult& result) {
  if (where.kind == Georeference::Kind::kLocal) return true;
  if (where.kind == Georeference::Kind::kOrigin) {
    result.placement = PlacementOfOrigin(where);
    result.placed = true;
    return true;
  }
  result.placed = LocateCorner(where, result.placement, result.failure, result.error);
  return result.placed;
}

// The Survex text of the tracts; empty with the failure in `result`.
std::string Survex(const std::vector<tract::Tract>& tracts, double rotation,
                   const Georeference& where, ExportResult& result) {
  if (!Place(where, result)) return {};
  if (result.placed && where.kind == Georeference::Kind::kProjected &&
      result.placement.unitMetres != 1.0) {
    Fail(result, ExportFailure::kGeoreference,
         "Survex works in metres, and " + where.crs + " (" + result.placement.system +
             ") does not; give a system in metres or --origin LAT,LON");
    return {};
  }
  return SurvexText(tracts, rotation, where, result.placement);
}

// The module's files for `request`, written in its folder; false with the failure in `result`.
bool Gis(const GisRequest& request, std::vector<GisFile>& files, ExportResult& result) {
  auto write = Entry<WriteGisFunction>(kWriteGisSymbol, result.failure, result.error);
  if (!write) return false;
  GisResult written;
  bool ok = write(request, written);
  result.placed = written.placed;
  result.placement = written.placement;
  result.warnings.insert(result.warnings.end(), written.warnings.begin(), written.warnings.end());
  if (ok) {
    files = std::move(written.files);
    return true;
  }
  bool placing = !written.placed && request.where->kind != Georeference::Kind::kLocal;
  return Fail(result, placing ? ExportFailure::kGeoreference : ExportFailure::kWriting,
              written.error);
}

// The one file of a format, written in a private folder, to standard output a piece at a time.
bool GisToStandardOutput(GisRequest& request, ExportResult& result) {
  FileSetReplacement signals;  // nothing staged: only the termination signals held
  std::string error;
  std::optional<PrivateFolder> folder = PrivateFolder::Make(error);
  if (!folder) return Fail(result, ExportFailure::kWriting, error);
  request.folder = folder->path();
  request.stop = [&signals] { return signals.Interrupted(); };
  std::vector<GisFile> files;
  if (!Gis(request, files, result)) return false;
  if (files.size() != 1)
    return Fail(result, ExportFailure::kWriting,
                "a set of " + std::to_string(files.size()) +
                    " files cannot go to standard output; name the output's file");
  constexpr std::size_t kPiece = 1 << 20;
  std::string piece;
  for (const GisFile& file : files)
    for (std::uint64_t at = 0;; at += piece.size()) {
      if (!ReadFilePart(file.path, at, kPiece, piece, error) ||
          (!piece.empty() && !WriteStandardOutput(piece, error)))
        return Fail(result, ExportFailure::kWriting, error);
      if (piece.empty()) break;
    }
  result.paths.push_back("standard output");
  return true;
}

// The module's files written beside `path` and put in place as a whole or not at all: STEM.EXT
// as `path`, the others beside it, none of them over `input`.
bool GisToFiles(GisRequest& request, const std::string& path, const std::string& input,
                ExportResult& result) {
  std::string main = request.stem + request.format->extension;
  std::string_view instead =
      request.format->layout == FormatLayout::kLayerFiles ? "" : kStandardOutputHint;
  auto refuse = [&](const std::string& target) {
    return Fail(result, ExportFailure::kWriting,
                "refusing to write " + target + " over the input " + input);
  };
  if (IsSameFile(path, input)) return refuse(path);
  FileSetReplacement set;
  if (!set.MakeFolderBeside(path, request.folder))
    return Fail(result, ExportFailure::kWriting, ReplaceFailureText(set.Failure(), instead));
  request.stop = [&set] { return set.Interrupted(); };
  std::vector<GisFile> files;
  if (!Gis(request, files, result)) return false;
  std::vector<std::string> targets;
  for (const GisFile& file : files) {
    targets.push_back(file.name == main ? path : FolderOf(path) + file.name);
    if (IsSameFile(targets.back(), input)) return refuse(targets.back());
  }
  for (std::size_t k = 0; k < files.size(); ++k)
    if (!set.StageFile(targets[k], files[k].path)) break;
  if (!set.Commit())
    return Fail(result, ExportFailure::kWriting, ReplaceFailureText(set.Failure(), instead));
  result.paths = targets;
  return true;
}

}  // namespace

bool LocateCorner(const Georeference& where, CornerPlacement& placement, ExportFailure& failure,
                  std::string& error) {
  auto place = Entry<PlaceCornerFunction>(kPlaceCornerSymbol, failure, error);
  if (!place) return false;
  if (place(where, placement, error)) return true;
  failure = ExportFailure::kGeoreference;
  return false;
}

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

ExportResult Export(std::vector<tract::Tract>& tracts, double rotation, const Georeference& where,
                    const ExportFormat& format, const std::string& path, const std::string& input) {
  ExportResult result;
  if (!FormatTakes(format, where, result.error)) {
    result.failure = ExportFailure::kGeoreference;
    return result;
  }
  std::string stem = path == kStandardOutputName ? StemOf(input, format) : StemOf(path, format);
  Features features = BuildFeatures(tracts, rotation);
  result.stations = features.stations.size();
  result.calls = features.calls.size();
  result.tracts = features.tracts;
  result.warnings = features.notes;
  if (where.kind != Georeference::Kind::kLocal) {
    PlaneReach reach = ReachOnTheEarth(features);
    if (!reach.refusal.empty()) {
      Fail(result, ExportFailure::kTract, reach.refusal);
      return result;
    }
    if (!reach.warning.empty()) result.warnings.push_back(reach.warning);
  }
  if (!format.driver) {
    std::string text = Survex(tracts, rotation, where, result);
    if (result.failure == ExportFailure::kNone) WriteText(text, path, input, result);
    return result;
  }
  for (tract::Tract& tract : tracts) {  // the features hold all that is written of them
    std::vector<tract::Call>().swap(tract.calls);
    std::vector<tract::Tie>().swap(tract.ties);
    std::vector<tract::Witness>().swap(tract.witnesses);
  }
  GisRequest request{&features, &where, &format, stem, ""};
  if (path == kStandardOutputName)
    GisToStandardOutput(request, result);
  else
    GisToFiles(request, path, input, result);
  return result;
}

}  // namespace q2::exports
