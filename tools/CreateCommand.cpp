#include "tools/CreateCommand.h"

#include "data/LibraryFormat.h"
#include "toolkit/FileIO.h"
#include "toolkit/JpegDecoder.h"
#include "toolkit/ToolkitError.h"
#include "tools/FitImage.h"
#include "tools/ToolInputs.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <system_error>
#include <variant>

namespace quillmere {

namespace {

constexpr std::uintmax_t kMaxEntryBytes = std::numeric_limits<std::int32_t>::max();

std::string MebiBytes(std::int64_t bytes) {
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MiB";
}

// Why the program would refuse to decode a picture with this header, or nothing.
std::optional<std::string> DecodeRefusal(const JpegHeader& header, std::size_t fileBytes) {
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

// One input's bytes as they go into the library, or the reason it cannot.
std::variant<std::vector<std::uint8_t>, std::string> PrepareEntry(const std::string& file,
                                                                  const std::optional<QSize>& fit) {
    // Asked before reading: an input beyond the format's 32-bit lengths is never read whole.
    std::error_code sizeError;
    const auto fileSize = std::filesystem::file_size(file, sizeError);
    if (!sizeError && fileSize > kMaxEntryBytes)
        return std::string("is too large for an image library (2 GiB at most)");
    auto bytes = ReadWholeFile(file);
    if (!bytes)
        return std::string("cannot be read");
    if (bytes->size() > kMaxEntryBytes)
        return std::string("is too large for an image library (2 GiB at most)");
    try {
        const JpegHeader header = ReadJpegHeader(*bytes);
        if (auto refusal = DecodeRefusal(header, bytes->size()))
            return std::move(*refusal);
        if (fit) {
            if (auto fitted = FitJpeg(*bytes, *fit))
                return std::move(*fitted);
        }
    } catch (const ToolkitError& error) {
        return std::string("is not a JPEG file the program can read (") + error.what() + ")";
    }
    return std::move(*bytes);
}

} // namespace

int RunCreate(const ToolContext& context, const CreateRequest& request) {
    auto collected = CollectInputs(request.inputs);
    if (const auto* problem = std::get_if<std::string>(&collected)) {
        context.Problem(*problem);
        return kExitBadInput;
    }
    const auto& files = std::get<std::vector<std::string>>(collected);
    if (files.empty()) {
        context.Problem("no JPEG files given; nothing written");
        return kExitBadInput;
    }
    if (files.size() > static_cast<std::size_t>(kMaxLibraryImages)) {
        context.Problem(std::to_string(files.size()) +
                        " images given, but a library holds at most " +
                        std::to_string(kMaxLibraryImages) + "; nothing written");
        return kExitBadInput;
    }
    std::vector<std::vector<std::uint8_t>> entries;
    entries.reserve(files.size());
    {
        Progress progress(context, "Reading images", files.size());
        for (const std::string& file : files) {
            auto entry = PrepareEntry(file, request.fit);
            if (const auto* reason = std::get_if<std::string>(&entry)) {
                context.Problem(file + " " + *reason + "; nothing written");
                return kExitBadInput;
            }
            entries.push_back(std::move(std::get<std::vector<std::uint8_t>>(entry)));
            progress.Step(entries.size());
        }
    }
    std::vector<std::span<const std::uint8_t>> spans(entries.begin(), entries.end());
    const std::vector<std::uint8_t> library = BuildLibrary(spans);
    if (!WriteFileAtomically(request.library, library)) {
        context.Problem(request.library + " cannot be written; nothing written");
        return kExitBadInput;
    }
    context.out << "Wrote " << request.library << ": " << entries.size()
                << (entries.size() == 1 ? " image, " : " images, ") << library.size() << " bytes\n";
    return kExitOk;
}

} // namespace quillmere
