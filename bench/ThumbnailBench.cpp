// The settings dialog's thumbnail of a 12-megapixel picture (4000 x 3000 to 182 x 137, the size
// the dialog's frame gives it), side by side in one run with:
//   - one memcpy of the decoded pixels (limit: the thumbnail takes at most 3 times as long);
//   - QImage::scaled(..., Qt::SmoothTransformation) on the same decoded input (limit: slower).
// Also timed, for the whole picture: what the dialog does from the JPEG bytes (a reduced decode
// and the area average) against a full decode followed by the area average.
#include "BenchSupport.h"
#include "dialog/Thumbnail.h"
#include "toolkit/jpeg/JpegDecoder.h"
#include "toolkit/jpeg/JpegEncoder.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace quillmere;

namespace {

constexpr int kThumbnailWidth = 182;
constexpr int kThumbnailHeight = 137;

QImage decoded;
std::vector<std::uint8_t> jpeg;

void BM_MemcpyDecodedPixels(benchmark::State& state) {
    std::vector<std::uint8_t> copy(static_cast<std::size_t>(decoded.sizeInBytes()));
    for ([[maybe_unused]] auto _ : state) {
        std::memcpy(copy.data(), decoded.constBits(), copy.size());
        benchmark::ClobberMemory();
    }
}

void BM_Thumbnail(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(MakeThumbnail(decoded, kThumbnailWidth, kThumbnailHeight));
}

void BM_QImageScaledSmooth(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(decoded.scaled(kThumbnailWidth, kThumbnailHeight,
                                                Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void BM_DialogThumbnailFromJpeg(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(MakeJpegThumbnail(jpeg, decoded.width(), decoded.height(),
                                                   kThumbnailWidth, kThumbnailHeight, false));
}

void BM_FullDecodeThenThumbnail(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(
            MakeThumbnail(DecodeJpeg(jpeg, false), kThumbnailWidth, kThumbnailHeight));
}

BENCHMARK(BM_MemcpyDecodedPixels)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_Thumbnail)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_QImageScaledSmooth)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_DialogThumbnailFromJpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_FullDecodeThenThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

void PrintRatio(const char* figure, double ours, double reference, const char* limit, bool met) {
    std::printf("%-44s %9.3f ms %9.3f ms %7.3f  %-8s %s\n", figure, ours, reference,
                ours / reference, limit, met ? "met" : "NOT met");
}

} // namespace

int main(int argc, char** argv) {
    jpeg = EncodeJpeg(PhotoLikeImage(4000, 3000), 90, false);
    decoded = DecodeJpeg(jpeg, false);
    std::printf("12-megapixel baseline JPEG: %zu bytes, decoded %lld bytes\n", jpeg.size(),
                static_cast<long long>(decoded.sizeInBytes()));

    std::map<std::string, double> m = RunInterleaved(argc, argv);
    const double memcpyTime = m["BM_MemcpyDecodedPixels"];
    const double thumbnail = m["BM_Thumbnail"];
    const double scaled = m["BM_QImageScaledSmooth"];
    const double dialog = m["BM_DialogThumbnailFromJpeg"];
    const double full = m["BM_FullDecodeThenThumbnail"];
    if (memcpyTime <= 0 || thumbnail <= 0 || scaled <= 0 || dialog <= 0 || full <= 0)
        return 1;
    std::printf("\n%-44s %12s %12s %7s  %-8s\n", "figure (medians)", "ours", "reference", "ratio",
                "target");
    PrintRatio("thumbnail / memcpy of the decoded pixels", thumbnail, memcpyTime, "<= 3",
               thumbnail <= 3 * memcpyTime);
    PrintRatio("thumbnail / QImage::scaled smooth", thumbnail, scaled, "< 1", thumbnail < scaled);
    PrintRatio("from JPEG: reduced / full decode", dialog, full, "(info)", true);
    // For bench/run_benchmarks.sh's table: the limits above, and what the dialog does from the
    // JPEG bytes, for information.
    std::printf(
        "TABLE|5. settings dialog thumbnail, 12 MP (ref: memcpy of the decoded pixels)|%.3f "
        "ms|%.3f ms|3\n",
        thumbnail, memcpyTime);
    std::printf("TABLE|5. the same (ref: QImage::scaled, smooth)|%.3f ms|%.3f ms|<1\n", thumbnail,
                scaled);
    std::printf("TABLE|5. dialog thumbnail from the JPEG bytes (ref: full decode, then the same; "
                "information)|%.1f ms|%.1f ms|-\n",
                dialog, full);
    return 0;
}
