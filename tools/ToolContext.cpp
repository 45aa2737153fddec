/*
 * Writes messages and a progress counter to the error stream of the context.
 */
#include "tools/ToolContext.h"

namespace quillmere {

void ToolContext::Problem(const std::string& text) const {
    err << "quillmere-library: " << text << '\n';
}

Progress::Progress(const ToolContext& toolContext, std::string what, std::size_t count)
    : context(toolContext), label(std::move(what)), total(count) {}

// Ends the counter's line, which Step leaves open, so later output starts on a fresh one.
Progress::~Progress() {
    if (shown)
        context.err << '\n' << std::flush;
}

void Progress::Step(std::size_t done) {
    if (!context.showProgress)
        return;
    shown = true;
    context.err << '\r' << label << ' ' << done << '/' << total << std::flush;
}

} // namespace quillmere
