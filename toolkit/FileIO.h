#pragma once
// Whole-file reads and writes. Each call opens, reads or writes, and closes its file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What tells one state of a file from another without reading it: the same file (device and
// inode), unchanged (size, modification and status-change times to the nanosecond).
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0; // nanoseconds since the epoch
    std::int64_t changed = 0;  // nanoseconds since the epoch
    bool operator==(const FileIdentity&) const = default;
};

// The identity of what is at `path` now (links followed), or nothing when there is nothing.
std::optional<FileIdentity> IdentifyFile(const std::string& path);

// Whether anything exists at `path` (a file, a folder, ...).
bool PathExists(const std::string& path);

// The bytes of the regular file at `path`, or nothing when it cannot be opened or read or is not
// a regular file (a pipe or device must not block or flood start-up).
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path);

// Replaces the file at `path` by `bytes`, or creates it, where the caller may write that file:
// not when an existing file is read-only to us. The bytes go to a temporary file beside `path`
// that is then renamed over it, so a failure part way leaves whatever was at `path` untouched; the
// new file keeps the old one's permission bits (and, for root, its owner), or gets 0644 less the
// umask. Where no temporary file can be made beside it (a folder we may not write into) an existing
// writable file is rewritten in place. Returns false when anything failed; nothing is left behind.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
