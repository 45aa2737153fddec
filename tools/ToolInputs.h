#pragma once
// The input files of "quillmere-library create".
#include <string>
#include <variant>
#include <vector>

namespace quillmere {

// Every argument in order: a file stands for itself, a folder for its regular files ending in
// ".jpg" or ".jpeg" (any case) in byte order of their names. Folders are not searched recursively.
// The error names the argument that is neither a file nor a folder.
std::variant<std::vector<std::string>, std::string>
CollectInputs(const std::vector<std::string>& arguments);

// True for names ending in ".jpg" or ".jpeg", any case.
bool HasJpegExtension(const std::string& name);

} // namespace quillmere
