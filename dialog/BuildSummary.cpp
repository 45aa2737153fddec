/*
 * Turns the counts of a library build into English sentences. Both kinds of report put the summary
 * first in the details and end with a line for each skipped file, in the order given. The lines
 * between appear only when their count is above zero, apart from the one naming the library.
 */
#include "dialog/BuildSummary.h"

namespace quillmere {

namespace {

// Zero takes the plural: "0 files", "1 file", "2 files".
std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

void AddSkips(std::vector<std::string>& lines, const std::vector<SkippedFile>& skipped) {
    for (const SkippedFile& skip : skipped)
        lines.push_back("Skipped " + skip.path + ": " + skip.reason);
}

} // namespace

PhotoBuildReport BuiltReport(const BuildTally& tally, const std::string& target) {
    PhotoBuildReport report;
    report.written = true;
    std::string summary = "Built ";
    // Short enough for the status line's two rows beside the report's link; how the pictures
    // were chosen is in the lines below it.
    if (tally.found > 0) {
        // The noun agrees with the number found, not the number taken: 1 of 2 gives "1 of 2
        // pictures".
        summary +=
            std::to_string(tally.pictures) + " of " + Counted(tally.found, "picture", "pictures");
    } else {
        summary += Counted(tally.pictures, "picture", "pictures");
    }
    if (!tally.skipped.empty())
        summary += "; skipped " + Counted(tally.skipped.size(), "file", "files");
    report.summary = summary + ".";
    report.details.push_back(report.summary);
    report.details.push_back("The library is " + target + ".");
    if (tally.found > 0) {
        std::string chose = Counted(tally.found, "picture", "pictures") +
                            " found: " + std::to_string(tally.pictures) + " taken, ";
        // With 1204 found, 1000 taken and 12 ticked, the line reads "1204 pictures found: 1000
        // taken, first the 12 ticked ones, then " and runs on into the rule, which therefore must
        // bring no full stop.
        if (tally.keptFirst > 0)
            chose +=
                "first the " + Counted(tally.keptFirst, "ticked one", "ticked ones") + ", then ";
        report.details.push_back(chose + tally.ruleSentence + ".");
    }
    // The counts are unsigned, so reused must not exceed pictures, or the difference would wrap to
    // a huge number.
    if (tally.reused > 0)
        report.details.push_back(Counted(tally.reused, "picture", "pictures") +
                                 " taken as fitted before, " +
                                 std::to_string(tally.pictures - tally.reused) + " fitted now.");
    AddSkips(report.details, tally.skipped);
    return report;
}

PhotoBuildReport UnwrittenReport(const std::string& summary, bool cancelled,
                                 const std::vector<SkippedFile>& skipped) {
    PhotoBuildReport report;
    report.cancelled = cancelled;
    report.summary = summary;
    report.details.push_back(summary);
    AddSkips(report.details, skipped);
    return report;
}

} // namespace quillmere
