#pragma once
// What the in-process benchmarks share: interleaved repetitions and the medians of each run, so a
// benchmark and its reference see the same machine load and their ratio can be printed; and the
// photograph-like test picture.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quillmere {

// Runs every registered benchmark with its repetitions randomly interleaved (unless the command
// line says otherwise) and returns the median real time of each, by function name, in the
// benchmark's own time unit.
inline std::map<std::string, double> RunInterleaved(int argc, char** argv) {
    class MedianReporter : public benchmark::ConsoleReporter {
    public:
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const Run& run : runs)
                if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                    medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            ConsoleReporter::ReportRuns(runs);
        }
        std::map<std::string, double> medians;
    };
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave); // a later flag on the command line wins
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.medians;
}

// Something like a photograph: smooth gradients, edges and fine grain, so that the entropy decoder,
// the inverse DCT and whatever scales the picture work as hard as on real pictures. The same size
// gives the same picture.
inline QImage PhotoLikeImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int grain = static_cast<int>((noise >> 16) & 31) - 16;
            uchar* pixel = row + std::ptrdiff_t{3} * x;
            pixel[0] = static_cast<uchar>(std::clamp(x * 255 / width + grain, 0, 255));
            pixel[1] = static_cast<uchar>(std::clamp(y * 255 / height + grain, 0, 255));
            pixel[2] =
                static_cast<uchar>(std::clamp(((x / 40 + y / 40) % 2) * 160 + grain + 40, 0, 255));
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 60; ++i) {
        painter.setBrush(QColor::fromHsv((i * 37) % 360, 180, 220));
        painter.drawEllipse(QPoint((i * 613) % width, (i * 389) % height), 90 + i * 5, 60 + i * 3);
    }
    return image;
}

} // namespace quillmere
