// LoadImageLibrary on a library of 1000 entries and about 150 MB, against reading the same file
// into memory with plain read() calls, side by side in one run (the file in the page cache for
// both). The limit is 1.5: the headers must be a negligible share of the load.
#include "BenchSupport.h"
#include "data/ImageLibrary.h"
#include "data/LibraryFormat.h"
#include "toolkit/files/FileIO.h"
#include "toolkit/jpeg/JpegEncoder.h"

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillmere;

namespace {

std::string libraryPath;

// A noisy picture, so the encoder gives about `bytes` of JPEG data per entry.
std::vector<std::uint8_t> NoisyJpeg(int width, int height, std::uint32_t seed) {
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < 3 * width; ++x) {
            seed = seed * 1103515245u + 12345u;
            row[x] = static_cast<uchar>((x + y) / 8 + ((seed >> 16) & 63));
        }
    }
    return EncodeJpeg(image, 85, false);
}

// The whole file into one buffer of its size, nothing else; `hugePages` asks for the buffer in
// huge pages as the library reader does.
void ReadIntoMemory(benchmark::State& state, bool hugePages) {
    for ([[maybe_unused]] auto _ : state) {
        const int fd = ::open(libraryPath.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        ::fstat(fd, &info);
        const auto size = static_cast<std::size_t>(info.st_size);
        constexpr std::size_t huge = std::size_t(2) << 20;
        std::unique_ptr<std::uint8_t, decltype(&std::free)> bytes(
            static_cast<std::uint8_t*>(std::aligned_alloc(huge, (size + huge - 1) / huge * huge)),
            &std::free);
        if (hugePages)
            ::madvise(bytes.get(), size / huge * huge, MADV_HUGEPAGE);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::read(fd, bytes.get() + done, size - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
        benchmark::DoNotOptimize(bytes.get());
        if (done != size)
            state.SkipWithError("short read");
    }
}

// The reference: what any program does to have the file in memory.
void BM_ReadFileIntoMemory(benchmark::State& state) {
    ReadIntoMemory(state, false);
}

// The same read into huge pages: the part of the load that is reading, apart from the headers.
void BM_ReadFileIntoHugePages(benchmark::State& state) {
    ReadIntoMemory(state, true);
}

void BM_LoadImageLibrary(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        LoadImageLibraryFrom(libraryPath);
        if (ImageLibrary.imageCount != kMaxLibraryImages)
            state.SkipWithError("the library did not load in full");
        FreeImageLibrary();
    }
}

BENCHMARK(BM_ReadFileIntoMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_ReadFileIntoHugePages)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_LoadImageLibrary)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);

} // namespace

int main(int argc, char** argv) {
    char folder[] = "/tmp/quillmere-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    libraryPath = std::string(folder) + "/library-1000.cfl";
    // Eight different pictures of about 150 KB, each used 125 times.
    std::vector<std::vector<std::uint8_t>> pictures;
    for (std::uint32_t i = 0; i < 8; ++i)
        pictures.push_back(NoisyJpeg(640, 480, 17 + i));
    std::vector<std::span<const std::uint8_t>> entries;
    entries.reserve(kMaxLibraryImages);
    for (int i = 0; i < kMaxLibraryImages; ++i)
        entries.emplace_back(pictures[static_cast<std::size_t>(i) % pictures.size()]);
    const std::vector<std::uint8_t> library = BuildLibrary(entries);
    if (!WriteFileAtomically(libraryPath, library))
        return 1;
    std::printf("library: %d entries, %zu bytes\n", kMaxLibraryImages, library.size());

    std::map<std::string, double> medians = RunInterleaved(argc, argv);
    const double reference = medians["BM_ReadFileIntoMemory"];
    const double ours = medians["BM_LoadImageLibrary"];
    if (reference > 0 && ours > 0) {
        std::printf("LoadImageLibrary / read into memory (medians): %.3f (limit 1.5: %s)\n",
                    ours / reference, ours / reference <= 1.5 ? "met" : "NOT met");
        std::printf("TABLE|4. LoadImageLibrary, 1000 entries %.0f MB (ref: read file)|%.1f ms|%.1f "
                    "ms|1.5\n",
                    static_cast<double>(library.size()) / 1e6, ours, reference);
        const double huge = medians["BM_ReadFileIntoHugePages"];
        std::printf("TABLE|4. the same, against reading into huge pages (for information)|%.1f "
                    "ms|%.1f ms|-\n",
                    ours, huge);
    }
    std::remove(libraryPath.c_str());
    rmdir(folder);
    return 0;
}
