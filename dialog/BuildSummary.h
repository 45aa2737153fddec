#pragma once
// What the settings dialog says about a library build from photo folders: a short summary for the
// page's status line and the whole report, every file passed over with its reason, for its report
// window. Pure logic: no toolkit, no OS.
#include <cstddef>
#include <string>
#include <vector>

namespace quillmere {

struct SkippedFile {
    std::string path;
    std::string reason;
};

// How a build went, as its summary tells it.
struct BuildTally {
    std::size_t pictures = 0;         // in the library built
    std::size_t found = 0;            // when more were found than a library holds, how many; else 0
    std::string ruleSentence;         // then the rule that chose, in a sentence
    std::size_t keptFirst = 0;        // pictures the user had ticked, taken before the rule chose
    std::size_t reused = 0;           // pictures taken from the old library, not fitted again
    std::vector<SkippedFile> skipped; // in the order they were found
};

struct PhotoBuildReport {
    bool written = false;             // the library file was replaced
    bool cancelled = false;           // the user cancelled it
    std::string summary;              // a sentence or two for the status line
    std::vector<std::string> details; // the whole report, a line each, the summary first
};

// The report of a build that wrote its library to `target`: "Built 1000 of 1204 pictures;
// skipped 3 files." and below it the choice (the rule, the ticked ones kept), reuse and skips.
PhotoBuildReport BuiltReport(const BuildTally& tally, const std::string& target);

// The report of a build that wrote nothing: `summary` says why, and the files skipped on the way
// are listed below it.
PhotoBuildReport UnwrittenReport(const std::string& summary, bool cancelled,
                                 const std::vector<SkippedFile>& skipped);

} // namespace quillmere
