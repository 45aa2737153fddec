#pragma once
// The input files of "quillmere-library create".
#include <cstdint>
#include <string>
#include <vector>

namespace quillmere {

struct InputFile {
    std::string path;
    std::int64_t modified = 0; // modification time, nanoseconds since the epoch
};

// An argument or folder that gives no files, and why ("no such file or folder", "cannot read the
// folder (...)").
struct SkippedInput {
    std::string path;
    std::string reason;
};

struct CollectedInputs {
    std::vector<InputFile> files;
    std::vector<SkippedInput> skipped;
};

// Every argument in order: a file stands for itself, a folder for every regular file below it,
// searched recursively. Within a folder, files and sub-folders together are taken in NaturalLess
// order of their names ("IMG_2" before "IMG_10"), each sub-folder's files where its name falls.
// Names starting with "." are passed over; a folder reached twice (through a link) is searched
// once. What is not a picture is left for the caller to find out. Nothing here is fatal: an
// argument that does not exist and a folder that cannot be read are listed in `skipped`.
CollectedInputs CollectInputs(const std::vector<std::string>& arguments);

} // namespace quillmere
