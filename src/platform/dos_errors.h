// The DOS error numbers the program reports: what a failing step of the disk, a printer
// port or the screen returns, what the error trap records in ErrorNumber and what the
// messages print ("Error 53  committed.").
#pragma once

namespace q2 {

inline constexpr int kIllegalFunctionCall = 5;  // a screen mode this display cannot enter
inline constexpr int kDeviceTimeout = 24;       // a printer that takes no bytes in time
inline constexpr int kDeviceFault = 25;         // a printer that went away before the job ended
inline constexpr int kOutOfPaper = 27;          // a printer with nowhere to put more
inline constexpr int kBadFileNumber = 52;       // a channel that never opened
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kFileAlreadyExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccessError = 75;  // a folder, a device, a file too large
inline constexpr int kPathNotFound = 76;

}  // namespace q2
