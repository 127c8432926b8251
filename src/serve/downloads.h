// The downloads of the deed desk: every file the command-line tools write for a description,
// made by running the tool itself (this program, `quorbel2 plat|export|deed|close`) on the
// description in a temporary folder of the server's own, so that each file is exactly what the
// tool writes for the same input and options. Nothing is read from or written to a path a
// request names.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "serve/desk_options.h"

namespace q2::serve {

// One kind of download: one row of Downloads().
struct DownloadRow {
  std::string key;        // what POST /api/file takes as "format": "pdf", "geojson", "qrb", ...
  std::string label;      // "Download plat PDF"
  std::string tool;       // "plat", "export", "deed", "close"
  std::string extension;  // of the file sent: ".pdf", ".zip" (a Shapefile's files zipped)
  std::string mime;       // its media type
};

// The plat as PDF, SVG and PNG; every export format; the survey file; the JSON report.
std::span<const DownloadRow> Downloads();

// The row of `key`; nullptr when there is none.
const DownloadRow* DownloadNamed(std::string_view key);

struct DownloadFile {
  bool made = false;
  int status = 500;   // the HTTP status when not made: 422 the tool refused, 503 too slow
  std::string name;   // the file's name: the description's stem and the row's extension
  std::string bytes;  // the file when made
  std::string error;  // why not, as the tool said it
};

// The Content-Disposition header that names a download `name` (a SafeFileName): the name in
// quotes, and when it is not all ASCII, the same in its UTF-8 as `filename*` (RFC 6266 and
// RFC 5987), its other characters '_' in the quoted one for a client that reads only that:
// attachment; filename="M_ller.pdf"; filename*=UTF-8''M%C3%BCller.pdf
std::string AttachmentHeader(const std::string& name);

// Runs the row's tool on `text` (named options.name) with the options it takes, stopped after
// `seconds` seconds.
DownloadFile MakeDownload(const DownloadRow& row, std::string_view text, const DeskOptions& options,
                          double seconds);

}  // namespace q2::serve
