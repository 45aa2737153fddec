#pragma once
// The program-wide image store: one JpegImage per entry of the image library file, all sharing one
// copy of the file's bytes. Loaded by the window that first needs it and freed by that window.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/JpegImage.h"

namespace quillmere {

struct ImageStore {
    std::optional<std::vector<JpegImage>> images; // index = library position; none when not loaded
    std::int32_t imageCount = 0;                  // always images->size(), 0 when not loaded
    // How every picture of the store is decoded, wherever that happens (JpegImage::Bitmap, the
    // decode ahead, the thumbnails): true gives the quantised 8-bit decode for screens of 8 bits
    // per pixel or fewer. Set by the entry once the toolkit runs, before any window exists; kept
    // when the store is loaded or freed.
    bool lowColourScreen = false;
    bool IsLoaded() const { return images.has_value(); }
};

// Loads the library file at `path` into ImageLibrary; call only while the store is not loaded. A
// library file that does not exist gives a loaded, empty store. Throws ToolkitError, leaving the
// store not loaded with imageCount 0, when the file exists but cannot be read, when it is damaged
// (ends early, count outside 0..1000, an entry longer than what is left), or with "JPEG error #N"
// when an entry's header cannot be read (53: the entry does not start with the start-of-image
// marker).
void LoadImageLibraryFrom(const std::string& path);

// Makes `images` the loaded store, for a library already read and checked (ReadLibraryImages);
// call only while the store is not loaded. Throws nothing.
void InstallImageLibrary(std::vector<JpegImage> images) noexcept;

// The images of a whole library file's bytes, sharing `file`. Throws ToolkitError as
// LoadImageLibraryFrom does for a damaged file or an unreadable entry header; `name` names the
// file in the damage message.
std::vector<JpegImage>
ReadLibraryImages(const std::shared_ptr<const std::vector<std::uint8_t>>& file,
                  const std::string& name);

} // namespace quillmere

extern quillmere::ImageStore ImageLibrary;

// LoadImageLibraryFrom(LibraryPath()).
void LoadImageLibrary();

// Deletes every image and the array; the store is not loaded afterwards (lowColourScreen stays).
void FreeImageLibrary();
