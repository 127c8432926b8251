// Other programs run for a moment: a tool of this executable run in a folder of its own, and
// a program started and left to run (the user's browser).
#pragma once
#include <string>
#include <vector>

namespace q2 {

struct ChildOutcome {
  bool started = false;   // false: the program could not be started (`error` says why)
  bool timedOut = false;  // it ran past its time and was killed
  int status = -1;        // its exit status when it exited; -1 when killed or not started
  std::string out;        // what it printed on standard output (at most kChildOutputBytes)
  std::string err;        // and on standard error (the same bound)
  std::string error;      // why it could not be started
};

// The most bytes kept of each of a child's two outputs; the rest is read and dropped.
inline constexpr std::size_t kChildOutputBytes = 4 * 1024 * 1024;

// Runs `argv` (argv[0] the path of the program, run without a shell and without a search of
// PATH) with `folder` as its working folder, standard input from /dev/null, and waits for it
// at most `seconds` seconds, after which it is killed (SIGKILL) and reaped. Safe to call from
// several threads at once.
ChildOutcome RunChildProgram(const std::vector<std::string>& argv, const std::string& folder,
                             double seconds);

// The path of the running program's executable; empty when the system does not tell.
std::string ThisProgramPath();

// Starts `argv` (argv[0] looked up on PATH, no shell) with its outputs on /dev/null and does not
// wait for it: it is reaped by a thread of its own when it ends. False with a one-line reason in
// `error` when it cannot be started.
bool StartDetachedProgram(const std::vector<std::string>& argv, std::string& error);

}  // namespace q2
