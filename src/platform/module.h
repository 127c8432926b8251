// Modules: shared libraries that live beside the program and are loaded only when a command
// needs them (the graphics window, the plat renderer, the GIS writer), so that a run that does
// not use them never loads the libraries they bring.
#pragma once
#include <string>

namespace q2 {

// The path of `name` in the folder of the running program.
std::string BesideProgram(const std::string& name);

// The address of `symbol` in the module `file` beside the program, loading the module on
// first use; it stays loaded for the rest of the process, since the code the address points
// to lives in it. nullptr with a one-line reason in `error` when the module is missing, cannot
// be loaded (a library it needs is not installed), or lacks the symbol.
void* ModuleSymbol(const std::string& file, const char* symbol, std::string& error);

}  // namespace q2
