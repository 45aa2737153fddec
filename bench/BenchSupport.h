#pragma once
// What the in-process benchmarks share: interleaved repetitions and the medians of each run, so a
// benchmark and its reference see the same machine load and their ratio can be printed.
#include <benchmark/benchmark.h>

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

} // namespace quillmere
