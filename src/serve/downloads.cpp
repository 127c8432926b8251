#include "serve/downloads.h"

#include <zip.h>

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "export/export_formats.h"
#include "platform/child_program.h"
#include "platform/private_folder.h"
#include "platform/tool_files.h"

namespace q2::serve {
namespace {

constexpr const char* kOutFolder = ".out";    // never a safe file name, so never the input's
constexpr std::int64_t kZipTime = 946684800;  // 2000-01-01: the same zip for the same files

std::vector<DownloadRow> MakeRows() {
  std::vector<DownloadRow> rows = {
      {"pdf", "Download plat PDF", "plat", ".pdf", "application/pdf"},
      {"svg", "Download plat SVG", "plat", ".svg", "image/svg+xml; charset=utf-8"},
      {"png", "Download plat PNG", "plat", ".png", "image/png"},
  };
  for (const exports::ExportFormat& format : exports::ExportFormats()) {
    bool layerFiles = format.layout == exports::FormatLayout::kLayerFiles;
    rows.push_back({format.key,
                    std::string("Download ") + format.name + (layerFiles ? " (zip)" : ""), "export",
                    layerFiles ? ".zip" : format.extension,
                    layerFiles ? "application/zip" : "application/octet-stream"});
  }
  rows.push_back({"qrb", "Download survey file", "deed", ".QRB", "application/octet-stream"});
  rows.push_back(
      {"json", "Download JSON report", "close", ".json", "application/json; charset=utf-8"});
  return rows;
}

// The options each tool takes from the desk's: the tool, its option, the desk's field.
struct ToolOption {
  const char* tool;
  const char* option;
  std::string DeskOptions::*field;
};

constexpr ToolOption kToolOptions[] = {
    {"plat", "scale", &DeskOptions::scale},
    {"plat", "paper", &DeskOptions::paper},
    {"plat", "orientation", &DeskOptions::orientation},
    {"plat", "units", &DeskOptions::units},
    {"plat", "angles", &DeskOptions::angles},
    {"plat", "dpi", &DeskOptions::dpi},
    {"plat", "at", &DeskOptions::at},
    {"plat", "date", &DeskOptions::date},
    {"plat", "declination", &DeskOptions::declination},
    {"export", "origin", &DeskOptions::origin},
    {"export", "crs", &DeskOptions::crs},
    {"export", "at", &DeskOptions::corner},
    {"export", "rotate", &DeskOptions::rotate},
    {"export", "declination", &DeskOptions::declination},
    {"export", "date", &DeskOptions::date},
    {"close", "units", &DeskOptions::units},
    {"close", "angles", &DeskOptions::angles},
    {"close", "method", &DeskOptions::method},
    {"close", "accept", &DeskOptions::accept},
    {"close", "at", &DeskOptions::at},
    {"close", "date", &DeskOptions::date},
    {"close", "declination", &DeskOptions::declination},
};

// The command line of the row's tool: the description, the output (or --json for the report),
// and "--option=value" for each option it takes that is not empty, so that no value is ever
// read as an option of its own.
std::vector<std::string> ToolArguments(const DownloadRow& row, const DeskOptions& options,
                                       const std::string& output) {
  std::vector<std::string> argv = {ThisProgramPath(), row.tool, options.name};
  if (row.tool == "close")
    argv.push_back("--json");
  else
    argv.insert(argv.end(), {"-o", output});
  if (row.tool == "export") argv.push_back("--to=" + row.key);
  for (const ToolOption& known : kToolOptions)
    if (row.tool == known.tool && !(options.*known.field).empty())
      argv.push_back(std::string("--") + known.option + "=" + options.*known.field);
  return argv;
}

struct ZipDeleter {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};

// The files `names` of `folder`'s out folder in one zip archive, into `bytes`.
bool ZipFiles(const PrivateFolder& folder, const std::vector<std::string>& names,
              std::string& bytes, std::string& error) {
  std::vector<std::string> contents(names.size());
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!ReadWholeFile(folder.path() + "/" + kOutFolder + "/" + names[i], contents[i], error))
      return false;
  zip_error_t zipError;
  zip_error_init(&zipError);
  std::unique_ptr<zip_source_t, ZipDeleter> buffer(
      zip_source_buffer_create(nullptr, 0, 0, &zipError));
  zip_t* archive = buffer ? zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &zipError) : nullptr;
  zip_error_fini(&zipError);
  if (!archive) {
    error = "cannot make a zip archive";
    return false;
  }
  zip_source_keep(buffer.get());
  bool ok = true;
  for (std::size_t i = 0; i < names.size() && ok; ++i) {
    zip_source_t* member = zip_source_buffer(archive, contents[i].data(), contents[i].size(), 0);
    zip_int64_t index =
        member ? zip_file_add(archive, names[i].c_str(), member, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) zip_source_free(member);
    ok = index >= 0 &&
         zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kZipTime, 0) == 0;
  }
  if (!ok || zip_close(archive) != 0) {
    if (!ok) zip_discard(archive);
    error = "cannot make a zip archive";
    return false;
  }
  zip_stat_t stat;
  if (zip_source_stat(buffer.get(), &stat) != 0 || zip_source_open(buffer.get()) != 0) {
    error = "cannot read the zip archive back";
    return false;
  }
  bytes.resize(static_cast<std::size_t>(stat.size));
  zip_int64_t got = zip_source_read(buffer.get(), bytes.data(), stat.size);
  zip_source_close(buffer.get());
  if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) {
    error = "cannot read the zip archive back";
    return false;
  }
  return true;
}

// The tool's complaint, without the program's name before it.
std::string Complaint(const ChildOutcome& outcome) {
  std::string text = outcome.err.empty() ? outcome.out : outcome.err;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  std::size_t end = text.find('\n');
  if (end != std::string::npos) text = text.substr(0, end);
  return text.empty() ? "the tool ended with status " + std::to_string(outcome.status) : text;
}

bool Collect(const DownloadRow& row, const PrivateFolder& folder, const std::string& stem,
             const ChildOutcome& outcome, DownloadFile& file) {
  if (row.tool == "close") {
    file.bytes = outcome.out;
    return true;
  }
  if (row.extension == ".zip")
    return ZipFiles(folder, folder.FilesIn(kOutFolder), file.bytes, file.error);
  return ReadWholeFile(folder.path() + "/" + kOutFolder + "/" + stem + row.extension, file.bytes,
                       file.error);
}

std::string StemOf(const std::string& name) {
  std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The extension the tool is asked to write: a Shapefile's own, the others the row's.
std::string ToolExtension(const DownloadRow& row) {
  if (row.extension != ".zip") return row.extension;
  return exports::ExportFormatNamed(row.key)->extension;
}

// A byte RFC 5987 lets stand in a filename* (an ASCII letter or digit or one of its marks),
// whatever the locale says of the bytes beyond ASCII.
bool IsAttrChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         (c != 0 &&
          std::string_view("!#$&+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos);
}

}  // namespace

std::string AttachmentHeader(const std::string& name) {
  std::string quoted, encoded;
  bool ascii = true;
  for (std::size_t i = 0; i < name.size(); ++i) {
    auto c = static_cast<unsigned char>(name[i]);
    if (c >= 0x80) {
      ascii = false;
      if ((c & 0xC0) != 0x80) quoted += '_';  // one for each character, not each byte
    } else {
      quoted += c == '"' || c == '\\' || c < 0x20 ? '_' : static_cast<char>(c);
    }
    if (IsAttrChar(c)) {
      encoded += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      encoded += hex;
    }
  }
  std::string header = "attachment; filename=\"" + quoted + "\"";
  if (!ascii) header += "; filename*=UTF-8''" + encoded;
  return header;
}

std::span<const DownloadRow> Downloads() {
  static const std::vector<DownloadRow> kRows = MakeRows();
  return kRows;
}

const DownloadRow* DownloadNamed(std::string_view key) {
  for (const DownloadRow& row : Downloads())
    if (row.key == key) return &row;
  return nullptr;
}

DownloadFile MakeDownload(const DownloadRow& row, std::string_view text, const DeskOptions& options,
                          double seconds) {
  DownloadFile file;
  std::string stem = StemOf(options.name);
  file.name = stem + row.extension;
  std::optional<PrivateFolder> folder = PrivateFolder::Make(file.error);
  if (!folder || !WriteWholeFile(folder->path() + "/" + options.name, text, file.error) ||
      !folder->MakeSubfolder(kOutFolder, file.error))
    return file;
  std::string output = std::string(kOutFolder) + "/" + stem + ToolExtension(row);
  ChildOutcome outcome =
      RunChildProgram(ToolArguments(row, options, output), folder->path(), seconds);
  if (!outcome.started) {
    file.error = outcome.error;
    return file;
  }
  if (outcome.timedOut) {
    file.status = 503;
    file.error = "quorbel2 " + row.tool + " took longer than " +
                 std::to_string(static_cast<int>(seconds)) + " s and was stopped";
    return file;
  }
  bool done = outcome.status == 0 || (row.tool == "close" && outcome.status == 1);
  if (!done) {
    file.status = 422;
    file.error = Complaint(outcome);
    return file;
  }
  file.made = Collect(row, *folder, stem, outcome, file);
  return file;
}

}  // namespace q2::serve
