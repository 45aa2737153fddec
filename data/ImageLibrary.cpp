#include "data/ImageLibrary.h"

#include "data/FileLocations.h"
#include "data/LibraryFormat.h"
#include "data/LibraryReadAhead.h"
#include "toolkit/ToolkitError.h"
#include "toolkit/files/FileIO.h"

#include <variant>

using namespace quillmere;

ImageStore ImageLibrary;

namespace quillmere {

std::vector<JpegImage>
ReadLibraryImages(const std::shared_ptr<const std::vector<std::uint8_t>>& file,
                  const std::string& name) {
    const LibraryParse parse = ParseLibrary(*file);
    if (const auto* problem = std::get_if<LibraryProblem>(&parse))
        throw ToolkitError("The image library " + name + " is damaged: " + problem->Describe());
    std::vector<JpegImage> images;
    const auto& layout = std::get<LibraryLayout>(parse);
    images.reserve(layout.entries.size());
    for (const LibraryEntry& entry : layout.entries)
        images.emplace_back(file, entry.offset, entry.length);
    return images;
}

void LoadImageLibraryFrom(const std::string& path) {
    // Build everything aside and publish at the end, so a failure leaves the store not loaded.
    FreeImageLibrary();
    // Read during start-up, and unchanged since: the same bytes as a read now.
    std::shared_ptr<const std::vector<std::uint8_t>> file = TakeLibraryReadAhead(path);
    if (!file) {
        if (!PathExists(path)) {
            // A fresh install without a library shows nothing rather than failing.
            ImageLibrary.images.emplace();
            return;
        }
        auto bytes = ReadWholeFile(path);
        if (!bytes)
            throw ToolkitError("The image library " + path + " cannot be read");
        file = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
    }
    InstallImageLibrary(ReadLibraryImages(file, path));
}

void InstallImageLibrary(std::vector<JpegImage> images) noexcept {
    ImageLibrary.imageCount = static_cast<std::int32_t>(images.size());
    ImageLibrary.images = std::move(images);
}

} // namespace quillmere

void LoadImageLibrary() {
    LoadImageLibraryFrom(LibraryPath());
}

void FreeImageLibrary() {
    ImageLibrary.images.reset();
    ImageLibrary.imageCount = 0;
}
