#pragma once
// Where the running program lives.
#include <string>

namespace quillmere {

// The real path of the running program file (symbolic links resolved, so a link elsewhere still
// finds the data files beside the real program); "" when the system does not tell.
std::string ModuleFilePath();

} // namespace quillmere
