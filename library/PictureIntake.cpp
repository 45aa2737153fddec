/*
 * Decides whether a file can go into a library and produces the JPEG stream that does. SniffFile
 * comes first and settles the kind from the first bytes; TakeIn then reads the whole file and
 * passes it to TakeInBytes, which handles JPEG and other formats separately. A JPEG may keep its
 * own bytes, while other kinds are always converted and so need `rules.fit`. Results are variants
 * in which a string is the reason for refusal. What the image libraries say during the decode is
 * captured and merged into the result at the end.
 */
#include "library/PictureIntake.h"

#include "library/FitImage.h"
#include "library/PngStructure.h"
#include "toolkit/ToolkitError.h"
#include "toolkit/files/FileIO.h"
#include "toolkit/files/FileProbe.h"
#include "toolkit/jpeg/ImageMessages.h"
#include "toolkit/jpeg/JpegDecoder.h"
#include "toolkit/jpeg/JpegErrors.h"

#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <system_error>

namespace quillmere {

namespace {

// 2,147,483,647 bytes, one less than the 2 GiB the messages speak of.
constexpr std::uintmax_t kMaxEntryBytes = std::numeric_limits<std::int32_t>::max();

// Rounds up, so one byte reads as 1 MiB and 1,048,577 bytes as 2 MiB.
std::string MebiBytes(std::int64_t bytes) {
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MiB";
}

// The name of Qt's image plugin format for a picture kind.
const char* QtFormatOf(FileKind kind) {
    // SniffFile has already returned for JPEG, empty, unknown and HEIF files when it asks for a
    // name here.
    switch (kind) {
    case FileKind::Png:
        return "png";
    case FileKind::Gif:
        return "gif";
    case FileKind::Bmp:
        return "bmp";
    case FileKind::Tiff:
        return "tiff";
    case FileKind::WebP:
        return "webp";
    default:
        return "jpeg";
    }
}

// Why the program would refuse to decode a picture with this header, or nothing.
std::optional<std::string> DecodeRefusal(const JpegHeader& header, std::size_t fileBytes) {
    // The checks go from the most telling reason to the most general: WithinDecodeLimits comes
    // last and catches what the others let through. The pixel count is multiplied in 64 bits so
    // that large sides do not overflow an int.
    const std::string size = std::to_string(header.width) + "x" + std::to_string(header.height);
    if (header.width > kMaxJpegSide || header.height > kMaxJpegSide ||
        std::int64_t{header.width} * header.height > kMaxJpegPixels)
        return "is " + size + ", beyond what the program decodes (" + std::to_string(kMaxJpegSide) +
               " pixels a side, " + std::to_string(kMaxJpegPixels / 1'000'000) + " megapixels)";
    if (!header.plausible)
        return "declares " + size + " pixels, far more than its " + std::to_string(fileBytes) +
               " bytes can hold (a decompression bomb)";
    if (header.decodeBytes > kMaxDecodeBytes)
        return "is " + size + " and would need " + MebiBytes(header.decodeBytes) +
               " to decode, more than the program allows for one picture (" +
               MebiBytes(kMaxDecodeBytes) + ")";
    if (!WithinDecodeLimits(header))
        return "is " + size + ", which the program cannot decode";
    return std::nullopt;
}

// Used for pictures that go in without `fit`. A picture counts as fitting the screen when
// FittedSize gives back its upright size unchanged, and one picture can get both warnings.
std::vector<std::string> SizeWarnings(const PictureHeader& header, const IntakeRules& rules) {
    std::vector<std::string> warnings;
    if (header.turned)
        warnings.push_back("is turned by its EXIF orientation, which the slideshow does not "
                           "apply: --fit turns it upright");
    if (rules.screenArea && FittedSize(header.upright, *rules.screenArea) != header.upright)
        warnings.push_back(
            "is " + SizeText(header.upright) + ", larger than this screen's picture area of " +
            SizeText(*rules.screenArea) + ": only its middle shows; --fit " + "screen shrinks it");
    return warnings;
}

std::variant<IntakePicture, std::string> TakeInJpeg(const std::vector<std::uint8_t>& bytes,
                                                    const IntakeRules& rules) {
    // The declared size is judged from the header alone, so a picture over the limits is refused
    // before memory is spent on its pixels.
    try {
        const JpegHeader jpegHeader = ReadJpegHeader(bytes);
        if (auto refusal = DecodeRefusal(jpegHeader, bytes.size()))
            return "JPEG " + std::move(*refusal);
    } catch (const ToolkitError& error) {
        return std::string("damaged JPEG: ") + error.what();
    }
    const auto read = ReadPictureHeader(bytes);
    if (const auto* problem = std::get_if<std::string>(&read))
        return "damaged JPEG: " + *problem;
    const PictureHeader& header = std::get<PictureHeader>(read);
    IntakePicture picture;
    // Original bytes are kept when there is nothing to change, which spares the picture a second
    // lossy compression. With `fit`, a turned picture is still converted even if its size fits,
    // because its pixels must be rotated.
    if (!rules.fit ||
        (!header.turned && FittedSize(header.upright, *rules.fit) == header.upright)) {
        // Going in as it is, it is decoded here only to find damage: at 1/8 of its size every
        // coefficient is still read, but little is computed. Its warnings go to the capture.
        try {
            DecodeJpegReduced(bytes, false, 8);
        } catch (const ToolkitError& error) {
            return std::string("damaged JPEG: ") + error.what();
        }
        picture.jpeg = bytes;
        // The bytes are not turned, so the size recorded is the stored one and not the upright
        // one.
        picture.size = header.stored;
        picture.note = SizeText(header.stored) + " as it is";
        // With `fit` set, this branch is reached only by pictures neither turned nor too large, so
        // there is nothing to warn of.
        if (!rules.fit)
            picture.warnings = SizeWarnings(header, rules);
        return picture;
    }
    auto fitted = FitPicture(bytes, *rules.fit);
    if (const auto* problem = std::get_if<std::string>(&fitted))
        return "damaged JPEG: " + *problem;
    picture.jpeg = std::move(std::get<std::vector<std::uint8_t>>(fitted));
    picture.size = FittedSize(header.upright, *rules.fit);
    // A turned picture, 3000x4000 once upright and fitted to 810x1080, reads "810x1080 turned
    // upright from 3000x4000". The last part is left out when the size did not change.
    picture.note = SizeText(picture.size) + (header.turned ? " turned upright" : "") +
                   (picture.size != header.upright ? " from " + SizeText(header.upright) : "");
    return picture;
}

// There is no path that keeps the original bytes, as the library holds JPEG streams; that is why
// `fit` is a plain QSize here, which the caller must have.
std::variant<IntakePicture, std::string> TakeInOther(const std::vector<std::uint8_t>& bytes,
                                                     FileKind kind, QSize fit) {
    const std::string name(FileKindName(kind));
    // Checked first: libpng would print its own error about a damaged file to the terminal.
    if (kind == FileKind::Png)
        if (auto damage = PngDamage(bytes))
            return "damaged PNG: " + std::move(*damage);
    const auto read = ReadPictureHeader(bytes);
    if (const auto* problem = std::get_if<std::string>(&read))
        return "damaged " + name + ": " + *problem;
    const PictureHeader& header = std::get<PictureHeader>(read);
    auto fitted = FitPicture(bytes, fit);
    if (const auto* problem = std::get_if<std::string>(&fitted))
        return "damaged " + name + ": " + *problem;
    IntakePicture picture;
    picture.jpeg = std::move(std::get<std::vector<std::uint8_t>>(fitted));
    picture.size = FittedSize(header.upright, fit);
    // A 4000x3000 PNG fitted to 1440x1080 reads "1440x1080 from PNG of 4000x3000".
    picture.note = SizeText(picture.size) + " from " + name +
                   (header.turned ? " turned upright" : "") +
                   (picture.size != header.upright ? " of " + SizeText(header.upright) : "");
    return picture;
}

// The intake of a picture with what its libraries said while it was read: for a JPEG, a warning
// that its data is damaged skips it with that warning as its reason; the other messages become
// the picture's warnings, or, when it cannot go in anyway, part of its reason.
std::variant<IntakePicture, std::string>
WithMessages(std::variant<IntakePicture, std::string> taken, FileKind kind,
             const std::vector<std::string>& messages) {
    if (messages.empty())
        return taken;
    // The refusal stays in front and the messages follow in brackets, joined by semicolons, as in
    // "reason (first; second)".
    if (auto* reason = std::get_if<std::string>(&taken)) {
        std::string said;
        for (const std::string& message : messages)
            said += (said.empty() ? "" : "; ") + message;
        return *reason + " (" + said + ")";
    }
    // A decode can end without an error and still have left a damage warning, so success alone
    // does not let a JPEG in. The first such warning becomes the reason, and the other messages
    // are dropped.
    if (kind == FileKind::Jpeg) {
        const auto damage =
            std::find_if(messages.begin(), messages.end(),
                         [](const std::string& m) { return IsJpegDamageWarning(m); });
        if (damage != messages.end())
            return "damaged JPEG: " + *damage;
    }
    auto& picture = std::get<IntakePicture>(taken);
    for (const std::string& message : messages)
        picture.warnings.push_back("was read with a warning: " + message);
    return taken;
}

} // namespace

std::string SizeText(QSize size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

std::variant<FileKind, std::string> SniffFile(const std::string& path, const IntakeRules& rules) {
    const auto first = ReadFileStart(path, kFileKindBytes);
    if (const int* error = std::get_if<int>(&first)) {
        // Something else than a regular file is named by its kind, unopened by the read.
        std::string kindReason =
            *error == EINVAL || *error == EISDIR ? NodeKindReason(ProbePath(path)) : "";
        // An empty text means the path's kind explains nothing, and the system's own error is
        // given instead.
        if (!kindReason.empty())
            return kindReason;
        return "cannot be read (" + SystemErrorText(*error) + ")";
    }
    const FileKind kind = FileKindOf(std::get<std::vector<std::uint8_t>>(first));
    const std::string name(FileKindName(kind));
    // Kinds that leave the switch by `default` are pictures that must be converted, so the two
    // checks after it concern them alone. A JPEG returns early and needs neither `fit` nor a Qt
    // plugin.
    switch (kind) {
    case FileKind::Jpeg:
        return kind;
    case FileKind::Empty:
        return std::string("empty file");
    case FileKind::Unknown:
        return std::string("not a picture");
    case FileKind::Heif:
        return name + ": not supported; convert it to JPEG first";
    default:
        break;
    }
    if (!rules.fit)
        return name + ": add --fit to convert it";
    if (!QImageReader::supportedImageFormats().contains(QtFormatOf(kind)))
        return name + ": this system's Qt has no plugin to read it";
    return kind;
}

std::variant<IntakePicture, std::string> TakeIn(const std::string& path, FileKind kind,
                                                const IntakeRules& rules) {
    // Asked before reading: an input beyond the format's 32-bit lengths is never read whole.
    std::error_code sizeError;
    // A failure to get the size is not reported here; the read that follows decides whether the
    // file is usable.
    const auto fileSize = std::filesystem::file_size(path, sizeError);
    if (!sizeError && fileSize > kMaxEntryBytes)
        return std::string("too large for an image library (2 GiB at most)");
    auto bytes = ReadWholeFile(path);
    if (!bytes)
        return std::string("cannot be read");
    // Checked again on the bytes in hand: the size may have been unavailable above, or the file
    // may have grown since.
    if (bytes->size() > kMaxEntryBytes)
        return std::string("too large for an image library (2 GiB at most)");
    return TakeInBytes(*bytes, kind, rules);
}

std::variant<IntakePicture, std::string> TakeInBytes(const std::vector<std::uint8_t>& bytes,
                                                     FileKind kind, const IntakeRules& rules) {
    // SniffFile makes the same check, but this function can be called without it, and `*rules.fit`
    // below must not be reached with `fit` unset.
    if (kind != FileKind::Jpeg && !rules.fit)
        return std::string(FileKindName(kind)) + ": add --fit to convert it";
    // Must exist before the decode starts, and is read once `taken` is complete, so that messages
    // from the whole intake are there.
    const ImageMessageCapture capture;
    auto taken =
        kind == FileKind::Jpeg ? TakeInJpeg(bytes, rules) : TakeInOther(bytes, kind, *rules.fit);
    return WithMessages(std::move(taken), kind, capture.Messages());
}

} // namespace quillmere
