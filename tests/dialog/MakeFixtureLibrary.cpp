// Writes a test image library: make_fixture_library OUT.cfl ENTRY...
// Each ENTRY is one library image:
//   WxH              the fixture picture, baseline colour
//   grey:WxH         the same as a greyscale stream
//   progressive:WxH  the same as a progressive colour stream
//   undecodable:WxH  a stream whose header reads but whose pixels cannot be decoded
//   empty            a 0-byte entry
//   @FILE            FILE's bytes as they are
#include "FixtureLibrary.h"
#include "toolkit/jpeg/JpegEncoder.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

using namespace quillmere;

namespace {

std::optional<QSize> ParseSize(const std::string& text) {
    int w = 0;
    int h = 0;
    if (std::sscanf(text.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0)
        return std::nullopt;
    return QSize(w, h);
}

std::optional<std::vector<std::uint8_t>> Entry(const std::string& text, int seed) {
    if (text == "empty")
        return std::vector<std::uint8_t>{};
    if (text.starts_with("@")) {
        std::ifstream in(text.substr(1), std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>());
    }
    const std::size_t colon = text.find(':');
    const std::string kind = colon == std::string::npos ? "" : text.substr(0, colon);
    const std::optional<QSize> size =
        ParseSize(colon == std::string::npos ? text : text.substr(colon + 1));
    if (!size)
        return std::nullopt;
    const QImage picture = FixturePicture(*size, seed);
    if (kind.empty())
        return EncodeJpeg(picture, 90, false);
    if (kind == "grey")
        return EncodeJpeg(picture.convertToFormat(QImage::Format_Grayscale8), 90, false);
    if (kind == "progressive")
        return EncodeJpeg(picture, 90, true);
    if (kind == "undecodable")
        return UndecodableJpeg(*size);
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.cfl [ENTRY...]\n", argv[0]);
        return 2;
    }
    std::vector<std::vector<std::uint8_t>> entries;
    for (int i = 2; i < argc; ++i) {
        auto entry = Entry(argv[i], i - 2);
        if (!entry) {
            std::fprintf(stderr, "bad entry: %s\n", argv[i]);
            return 2;
        }
        entries.push_back(std::move(*entry));
    }
    return WriteLibraryEntries(argv[1], entries) ? 0 : 1;
}
