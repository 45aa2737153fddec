#pragma once
// The messages image libraries print while a picture is read (Qt's image plugins, libjpeg's
// warnings through the program's own decoder, libpng, libtiff, ...), caught on the reading thread
// so that each becomes the picture's own reason or warning instead of a raw line on the terminal.
#include <string>
#include <vector>

namespace quillmere {

// While one lives, every Qt message sent on its thread, and every libjpeg warning of the
// program's decoder there, is kept by it instead of printed. Messages of other threads go on as
// before. Scopes nest: the innermost one catches. Must be destroyed on the thread that made it.
class ImageMessageCapture {
public:
    ImageMessageCapture();
    ~ImageMessageCapture();
    ImageMessageCapture(const ImageMessageCapture&) = delete;
    ImageMessageCapture& operator=(const ImageMessageCapture&) = delete;

    // The messages caught so far, each once, in the order they came (at most kKeptMessages).
    const std::vector<std::string>& Messages() const { return messages; }

    static constexpr std::size_t kKeptMessages = 8;

private:
    friend void NoteImageMessage(std::string message);
    ImageMessageCapture* outer;
    std::vector<std::string> messages;
};

// Hands `message` to the capture of the calling thread; without one it is dropped (the program's
// own decoder ignores warnings unless someone asks for them).
void NoteImageMessage(std::string message);

} // namespace quillmere
