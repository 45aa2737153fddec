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

// An argument, folder or file that gives no picture, and why ("no such file or folder", "a named
// pipe (FIFO), not a file", "cannot read the folder (...)").
struct SkippedInput {
    std::string path;
    std::string reason;
};

struct CollectedInputs {
    std::vector<InputFile> files;
    std::vector<SkippedInput> skipped;
};

// How deep folders are searched below an argument: a folder this many levels down is named as
// skipped instead of being searched.
inline constexpr int kMaxFolderDepth = 256;

// Every argument in order: a file stands for itself, a folder for every regular file below it,
// searched recursively. Within a folder, files and sub-folders together are taken in NaturalLess
// order of their names ("IMG_2" before "IMG_10"), each sub-folder's files where its name falls.
// Names starting with "." are passed over unnamed; a folder reached twice (through a link) is
// searched once, and a link back to a folder it lies in is named as skipped. What is no regular
// file or folder (a FIFO, a device, a socket, a dangling link, a loop of links, something that
// cannot be looked at) is named in `skipped` with its reason and never opened, as are an argument
// that does not exist, a folder that cannot be read and one below kMaxFolderDepth. What is not a
// picture is left for the caller to find out. Nothing here is fatal. The time taken grows with the
// number of entries, not with how deep they lie.
CollectedInputs CollectInputs(const std::vector<std::string>& arguments);

} // namespace quillmere
