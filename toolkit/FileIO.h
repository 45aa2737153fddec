#pragma once
// Whole-file reads and writes. Each call opens, reads or writes, and closes its file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path);

// Writes `bytes` to a temporary file beside `path` and renames it over `path`, so a failure part
// way leaves whatever was at `path` untouched. The new file gets the old one's permission bits, or
// 0644 less the umask. Returns false when anything failed; the temporary file is then removed.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
