#pragma once
// Whole-file reads and writes. Each call opens, reads or writes, and closes its file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quillmere {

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

// Replaces the regular file at `path` by `bytes`, or creates it, where the caller may write that
// file. A symbolic link at `path` is written through: its final target is replaced and the link
// stays; a dangling link gets its target created. Each link is followed only where the kernel's
// protected-symlinks rule would follow it: not when it lies in a sticky folder every user may
// write into (such as /tmp) and is owned neither by us nor by that folder's owner. Writes nothing
// and returns false for such a link, and when the target exists but is not a regular file (a
// device, pipe or folder) or is read-only to us.
//
// The bytes go to an unnamed temporary file in the target's folder, which is given a name
// "<file name>.saving-XXXXXX" only for the moment before it is renamed over the target; a failure
// or a kill at any point leaves whatever was at the target whole. Such names left by a killed save
// (ours, and no longer held by a live save) are removed by the next save into that folder. The
// folder is synced after the rename, so a power cut keeps either the old or the new file.
//
// The new file keeps the old one's permission bits (and, for root, its owner), or gets 0644 less
// the umask. Where no temporary file can be made beside it (a folder we may not write into, a file
// system without free space or inodes) nothing is written and the old file stays as it was.
// Returns false when anything failed.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// WriteFileAtomically, telling why it failed: 0 when the file was written, otherwise the errno
// value of the step that failed (EACCES, EROFS, ENOSPC, EDQUOT, ...; EISDIR or EINVAL when the
// name is a folder or not a regular file; ELOOP for a loop of links), or UntrustedLinkError for a
// link the protected-symlinks rule would not follow.
int TryWriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// TryWriteFileAtomically's answer for another user's link in a shared sticky folder; no errno
// value is negative.
inline constexpr int UntrustedLinkError = -1;

// The system's text for an errno value: "Permission denied", "No space left on device"; for
// UntrustedLinkError, what the link is, that nothing was written and what to do instead.
std::string SystemErrorText(int error);

} // namespace quillmere
