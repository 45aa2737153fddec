#pragma once
// quillmere-library: builds, lists, extracts and checks image libraries.
#include <string>
#include <vector>

#include "tools/ToolContext.h"

namespace quillmere {

// Runs the command in `arguments` (without the program name) and returns the exit status:
// kExitOk, kExitBadInput, or kExitUsage for a command line that names no valid command.
int RunLibraryTool(const ToolContext& context, const std::vector<std::string>& arguments);

// The --help text.
std::string LibraryToolUsage();

} // namespace quillmere
