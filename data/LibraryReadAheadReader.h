#pragma once
// The read the start-up read-ahead (LibraryReadAhead.h) does on its worker, apart from it so that a
// test can put a reader of its own in its place: one that changes the file after reading it shows
// what the take does with a file that is no longer the one read.
#include "toolkit/files/FileIO.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillmere {

struct LibraryFileRead {
    // The whole file; null when it cannot be read or changed while it was read.
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    // The file's identity once read: the take hands the bytes out only while it still holds.
    std::optional<FileIdentity> identity;
};

// Reads the file at `path` whole, with its identity before and after the read. Any thread.
LibraryFileRead ReadLibraryFileSteadily(const std::string& path);

// For tests: the reader the next StartLibraryReadAhead runs on its worker instead of
// ReadLibraryFileSteadily (null: that one again).
void UseLibraryReadAheadReader(std::function<LibraryFileRead(const std::string& path)> reader);

} // namespace quillmere
