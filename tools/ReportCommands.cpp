/*
 * Reads an image library and reports on it or copies its images out. RunList, RunExtract and
 * RunCheck each begin with OpenLibrary, which loads the whole file, parses its layout and reports
 * its own failures, so that they can simply return when it yields nothing. They then walk the
 * entries as views into the loaded bytes: RunList reads headers, RunCheck decodes fully, and
 * RunExtract copies bytes without looking inside them. An image can therefore pass list and still
 * fail check.
 */
#include "tools/ReportCommands.h"

#include "data/LibraryFormat.h"
#include "toolkit/ToolkitError.h"
#include "toolkit/files/FileIO.h"
#include "toolkit/jpeg/ImageMessages.h"
#include "toolkit/jpeg/JpegDecoder.h"
#include "toolkit/jpeg/JpegErrors.h"
#include "tools/StagedFolder.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <variant>
#include <vector>

namespace quillmere {

namespace {

// Keeps the file's bytes together with the layout parsed from them; the offsets mean nothing for
// other bytes.
struct OpenedLibrary {
    std::vector<std::uint8_t> bytes;
    LibraryLayout layout;

    // The view is made anew on each call and is valid as long as this object lives and `bytes` is
    // unchanged. subspan does not check its range, so the layout must lie within `bytes`.
    std::span<const std::uint8_t> Entry(std::size_t i) const {
        return std::span<const std::uint8_t>(bytes).subspan(layout.entries[i].offset,
                                                            layout.entries[i].length);
    }
};

std::optional<OpenedLibrary> OpenLibrary(const ToolContext& context, const std::string& path) {
    auto bytes = ReadWholeFile(path);
    std::error_code error;
    // A folder is refused even if reading it gave a result. The overload with an error code does
    // not throw when the path cannot be examined.
    if (!bytes || std::filesystem::is_directory(path, error)) {
        context.Problem(path + " cannot be read");
        return std::nullopt;
    }
    LibraryParse parse = ParseLibrary(*bytes);
    if (const auto* problem = std::get_if<LibraryProblem>(&parse)) {
        context.Problem(path + " is damaged: " + problem->Describe());
        return std::nullopt;
    }
    // Moves the bytes only after ParseLibrary has finished with them.
    return OpenedLibrary{std::move(*bytes), std::get<LibraryLayout>(std::move(parse))};
}

// Counts from 1, as FileName does, so "Image #1" is the one extracted as image-0001.jpg.
std::string ImageName(std::size_t i) {
    return "Image #" + std::to_string(i + 1);
}

std::string EntryPlace(const LibraryEntry& entry) {
    return "at byte " + std::to_string(entry.offset) + ", " + std::to_string(entry.length) +
           " bytes";
}

// The reason the program could not show an entry whole, or nothing when it decodes: a fatal
// error, or a warning that the data is damaged (the program would show made-up rows).
std::optional<std::string> DecodeFailure(std::span<const std::uint8_t> entry) {
    // Has to exist before the decoding starts, since the damage warnings are read from it
    // afterwards.
    const ImageMessageCapture capture;
    try {
        if (DecodeJpeg(entry, false).isNull())
            return std::string("decoded to nothing");
    } catch (const ToolkitError& error) {
        return std::string(error.what());
    }
    // The first damage warning is the reason given; other messages do not make the image fail.
    for (const std::string& message : capture.Messages())
        if (IsJpegDamageWarning(message))
            return "damaged: " + message;
    return std::nullopt;
}

// Four digits are a minimum: i = 0 gives image-0001.jpg and i = 9999 gives image-10000.jpg. Even a
// 20-digit number needs 31 characters with the final zero, so the buffer holds any 64-bit value.
std::string FileName(std::size_t i) {
    char name[32];
    std::snprintf(name, sizeof name, "image-%04zu.jpg", i + 1);
    return name;
}

} // namespace

int RunList(const ToolContext& context, const std::string& library) {
    const auto opened = OpenLibrary(context, library);
    if (!opened)
        return kExitBadInput;
    std::size_t bad = 0, greyscale = 0, progressive = 0, data = 0;
    for (std::size_t i = 0; i < opened->layout.entries.size(); ++i) {
        const auto entry = opened->Entry(i);
        // Counted before the header is read, so the total includes entries that turn out
        // unreadable.
        data += entry.size();
        try {
            // Throws before the counters change or a line is printed, so a bad entry gets just the
            // line from the handler. The loop goes on, and the exit status tells of it at the end.
            const JpegHeader header = ReadJpegHeader(entry);
            greyscale += header.greyscale;
            progressive += header.progressive;
            context.out << ImageName(i) << "  " << header.width << "x" << header.height << "  "
                        << entry.size() << " bytes  "
                        << (header.progressive ? "progressive" : "baseline") << "  "
                        << (header.greyscale ? "greyscale" : "colour") << '\n';
        } catch (const ToolkitError& error) {
            ++bad;
            context.out << ImageName(i) << "  not a readable JPEG (" << error.what() << ")\n";
            context.Problem(library + ": " + ImageName(i) + " (" +
                            EntryPlace(opened->layout.entries[i]) +
                            ") is not a JPEG the program can read: " + error.what());
        }
    }
    const std::size_t count = opened->layout.entries.size();
    context.out << count << (count == 1 ? " image" : " images") << " (" << progressive
                << " progressive, " << greyscale << " greyscale), " << data
                << " bytes of JPEG data, library " << opened->bytes.size() << " bytes\n";
    return bad == 0 ? kExitOk : kExitBadInput;
}

int RunExtract(const ToolContext& context, const std::string& library, const std::string& folder) {
    const auto opened = OpenLibrary(context, library);
    if (!opened)
        return kExitBadInput;
    // Files are staged one by one and put in place together by Commit. Each return before Commit
    // thus leaves without having put any file in place.
    StagedFolder target(folder);
    if (target.Problem()) {
        context.Problem(folder + ": " + *target.Problem() + "; nothing written");
        return kExitBadInput;
    }
    const std::size_t count = opened->layout.entries.size();
    {
        // The inner block ends the progress display before Commit runs and the result is printed.
        Progress progress(context, "Extracting images", count);
        for (std::size_t i = 0; i < count; ++i) {
            if (!target.Stage(FileName(i), opened->Entry(i))) {
                context.Problem((std::filesystem::path(folder) / FileName(i)).string() +
                                " cannot be written; nothing written");
                return kExitBadInput;
            }
            progress.Step(i + 1);
        }
    }
    if (const auto problem = target.Commit()) {
        context.Problem(*problem + "; nothing written");
        return kExitBadInput;
    }
    context.out << "Extracted " << count << (count == 1 ? " image" : " images") << " to " << folder
                << '\n';
    return kExitOk;
}

int RunCheck(const ToolContext& context, const std::string& library) {
    const auto opened = OpenLibrary(context, library);
    if (!opened)
        return kExitBadInput;
    const std::size_t count = opened->layout.entries.size();
    std::size_t failed = 0;
    {
        Progress progress(context, "Decoding images", count);
        for (std::size_t i = 0; i < count; ++i) {
            // A failure is counted and the loop goes on, so one run names every bad image.
            if (const auto failure = DecodeFailure(opened->Entry(i))) {
                ++failed;
                context.out << ImageName(i) << ": " << *failure << '\n';
            }
            progress.Step(i + 1);
        }
    }
    context.out << count << (count == 1 ? " image" : " images") << " checked, " << failed
                << " failed\n";
    return failed == 0 ? kExitOk : kExitBadInput;
}

} // namespace quillmere
