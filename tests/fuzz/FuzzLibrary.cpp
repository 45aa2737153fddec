// The image library reader on a whole file's bytes: the container's layout, then the images with
// their headers, as the program loads them. Damage is a ToolkitError, never a crash or a read
// outside the file.
#include "data/ImageLibrary.h"
#include "data/LibraryFormat.h"
#include "toolkit/ToolkitError.h"

#include <variant>

using namespace quillmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LibraryParse parse = ParseLibrary(std::span<const std::uint8_t>(data, size));
    if (const auto* layout = std::get_if<LibraryLayout>(&parse)) {
        for (const LibraryEntry& entry : layout->entries)
            if (entry.offset > size || entry.length > size - entry.offset)
                __builtin_trap(); // an entry outside the file
    } else {
        (void)std::get<LibraryProblem>(parse).Describe();
    }
    auto file = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
    try {
        const std::vector<JpegImage> images = ReadLibraryImages(file, "fuzz.cfl");
        if (!std::holds_alternative<LibraryLayout>(parse) ||
            images.size() != std::get<LibraryLayout>(parse).entries.size())
            __builtin_trap(); // the reader and the layout disagree
    } catch (const ToolkitError&) {
    }
    return 0;
}
