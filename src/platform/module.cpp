#include "platform/module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace q2 {

std::string BesideProgram(const std::string& name) {
  char path[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return name;
  std::string program(path, static_cast<std::size_t>(n));
  return program.substr(0, program.find_last_of('/') + 1) + name;
}

void* ModuleSymbol(const std::string& file, const char* symbol, std::string& error) {
  std::string path = BesideProgram(file);
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* reason = ::dlerror();
    error = "cannot load " + path + (reason ? std::string(": ") + reason : std::string());
    return nullptr;
  }
  void* address = ::dlsym(module, symbol);
  if (!address) error = path + " has no " + symbol;
  return address;
}

}  // namespace q2
