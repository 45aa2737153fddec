#pragma once
// One file on its way into an image library: what its first bytes say, then its bytes as they go
// in, or the reason it cannot.
#include <QSize>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "library/FileKind.h"

namespace quillmere {

// How the pictures go in. With `fit`, every picture is turned upright and shrunk to fit that
// picture area, and every format Qt reads goes in as a JPEG; without it JPEG files go in as they
// are, and `screenArea` (when known) is the picture area they are compared with for warnings.
struct IntakeRules {
    std::optional<QSize> fit;
    std::optional<QSize> screenArea;
};

// The kind of the file at `path` from its first bytes, or why it cannot go in whatever its
// content ("cannot be read", "empty file", "not a picture", "PNG: add --fit to convert it",
// "HEIC: ..."). Reads at most kFileKindBytes bytes; decodes nothing.
std::variant<FileKind, std::string> SniffFile(const std::string& path, const IntakeRules& rules);

struct IntakePicture {
    std::vector<std::uint8_t> jpeg; // the stream that goes into the library
    QSize size;                     // its size as shown
    std::string note;               // what was done, for example "4000x3000 turned and fitted"
    std::vector<std::string> warnings;
};

// The file at `path`, of `kind` as SniffFile found, as it goes in; or why it cannot ("damaged
// JPEG: ...", "too large ..."). Holds one picture's pixels at a time; safe to call on any thread.
std::variant<IntakePicture, std::string> TakeIn(const std::string& path, FileKind kind,
                                                const IntakeRules& rules);

// The same for a file's bytes once read.
std::variant<IntakePicture, std::string> TakeInBytes(const std::vector<std::uint8_t>& bytes,
                                                     FileKind kind, const IntakeRules& rules);

// A size as the tool's messages write it: "4000x3000".
std::string SizeText(QSize size);

} // namespace quillmere
