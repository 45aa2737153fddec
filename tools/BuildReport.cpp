/*
 * Writes a build's progress and messages to the error stream, keeping a redrawn bar and ordinary
 * lines from mixing. The member `bar` mirrors what stands on the terminal line: Started and
 * PictureDone draw it, EndBar wipes it, and Line wipes it, prints and draws it again. Text written
 * to the same terminal by other code needs an EndBar first.
 */
#include "tools/BuildReport.h"

#include <cstdio>

namespace quillmere {

namespace {

constexpr std::size_t kBarWidth = 30;

// Minutes are not folded into hours: 125 s gives "2:05" and 3700 s gives "61:40".
std::string Duration(std::chrono::seconds seconds) {
    const auto count = seconds.count();
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(count / 60),
                  static_cast<long long>(count % 60));
    return text;
}

} // namespace

std::string ProgressBarText(std::size_t done, std::size_t total,
                            std::chrono::milliseconds elapsed) {
    // An empty build shows a full bar and avoids dividing by zero. 12 of 38 fills 360 / 38 = 9
    // cells. `done` must not exceed `total`, or the unsigned count of dots would wrap.
    const std::size_t filled = total == 0 ? kBarWidth : done * kBarWidth / total;
    std::string text = "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '.') +
                       "] " + std::to_string(done) + "/" + std::to_string(total);
    if (done > 0 && done < total) {
        // Scales the time spent by pictures left over pictures done: 12 of 38 after 24 s leaves 24
        // * 26 / 12 = 52 s. The added second makes that "0:53" and keeps the text from reaching
        // "0:00" while work remains.
        const auto left =
            elapsed * static_cast<long long>(total - done) / static_cast<long long>(done);
        text += ", " +
                Duration(std::chrono::duration_cast<std::chrono::seconds>(left) +
                         std::chrono::seconds(1)) +
                " left";
    }
    return text;
}

// Only a reference to the context is kept, so it must outlive the report.
BuildReport::BuildReport(const ToolContext& toolContext)
    : context(toolContext), start(std::chrono::steady_clock::now()) {}

BuildReport::~BuildReport() {
    EndBar();
}

void BuildReport::EndBar() {
    if (bar.empty())
        return;
    // Blanks as long as the bar cover it, and the second return puts the cursor back at the line's
    // start.
    context.err << "\r" << std::string(bar.size(), ' ') << "\r" << std::flush;
    bar.clear();
}

void BuildReport::Line(const std::string& text) {
    // Copied because EndBar clears `bar`, and the same text is drawn again below.
    const std::string shown = bar;
    EndBar();
    context.err << text << '\n';
    if (!shown.empty()) {
        bar = shown;
        context.err << bar << std::flush;
    }
}

void BuildReport::Skipped(const std::string& path, const std::string& reason) {
    Line("skipped " + path + ": " + reason);
}

void BuildReport::Chose(std::size_t found, std::size_t kept, ChoiceRule rule) {
    Line(std::to_string(found) + " pictures found, more than a library holds: taking " +
         std::to_string(kept) + ", " + DescribeChoiceRule(rule) +
         " (--choose spread|first|newest picks another way)");
}

void BuildReport::Started(std::size_t total) {
    // The clock restarts here so that time spent before the first picture does not distort the
    // estimated pace.
    start = std::chrono::steady_clock::now();
    if (context.showProgress) {
        bar = ProgressBarText(0, total, {});
        context.err << bar << std::flush;
    }
}

void BuildReport::PictureDone(std::size_t done, std::size_t total, const std::string& path,
                              const IntakePicture& picture) {
    const std::string prefix = "warning: " + path + " ";
    for (const std::string& warning : picture.warnings)
        Line(prefix + warning);
    if (!context.showProgress) {
        context.err << "[" << done << "/" << total << "] " << path << ": " << picture.note << '\n';
        return;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    const std::string text = ProgressBarText(done, total, elapsed);
    // A shorter text must cover the old one: going from "37/38, 0:14 left" to "38/38" takes 11
    // blanks.
    const std::string padding(bar.size() > text.size() ? bar.size() - text.size() : 0, ' ');
    bar = text;
    context.err << "\r" << bar << padding << std::flush;
}

} // namespace quillmere
