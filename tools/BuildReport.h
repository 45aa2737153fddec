#pragma once
// How "quillmere-library create" tells a build's course: on a terminal, a progress bar with the
// count and the time left; otherwise one line per picture. Skipped files and warnings are named
// as they come, each on a line of its own.
#include <chrono>
#include <cstddef>
#include <string>

#include "library/LibraryBuild.h"
#include "tools/ToolContext.h"

namespace quillmere {

class BuildReport : public BuildListener {
public:
    explicit BuildReport(const ToolContext& context);
    ~BuildReport() override;
    BuildReport(const BuildReport&) = delete;
    BuildReport& operator=(const BuildReport&) = delete;

    void Skipped(const std::string& path, const std::string& reason) override;
    void Chose(std::size_t found, std::size_t kept, ChoiceRule rule) override;
    void Started(std::size_t total) override;
    void PictureDone(std::size_t done, std::size_t total, const std::string& path,
                     const IntakePicture& picture) override;

    // Removes the progress bar from the terminal line.
    void EndBar();

private:
    const ToolContext& context;
    std::chrono::steady_clock::time_point start;
    std::string bar; // the bar as last drawn; empty when none is shown

    void Line(const std::string& text);
};

// "[#####.....] 12/38, 0:14 left": the progress bar's text for `done` of `total` after
// `elapsed`; the time left is estimated from the pace so far and left out before the first.
std::string ProgressBarText(std::size_t done, std::size_t total, std::chrono::milliseconds elapsed);

} // namespace quillmere
