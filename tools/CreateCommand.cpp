#include "tools/CreateCommand.h"

#include "data/LibraryFormat.h"
#include "toolkit/FileIO.h"
#include "toolkit/JpegDecoder.h"
#include "toolkit/ToolkitError.h"
#include "tools/FitImage.h"
#include "tools/ToolInputs.h"

#include <cstdint>
#include <limits>
#include <span>
#include <variant>

namespace {

// One input's bytes as they go into the library, or the reason it cannot.
std::variant<std::vector<std::uint8_t>, std::string> PrepareEntry(const std::string& file,
                                                                  const std::optional<QSize>& fit) {
    auto bytes = ReadWholeFile(file);
    if (!bytes)
        return std::string("cannot be read");
    if (bytes->size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return std::string("is too large for an image library (2 GiB at most)");
    try {
        const JpegHeader header = ReadJpegHeader(*bytes);
        if (!WithinDecodeLimits(header))
            return "is " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                   ", beyond what the program decodes (" + std::to_string(kMaxJpegSide) +
                   " pixels a side, " + std::to_string(kMaxJpegPixels / 1'000'000) + " megapixels)";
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
