/*
 * Turns a PhotoBuild into a library file and a report. BuildPhotoLibrary fills a request whose
 * callbacks ask PictureReuse which pictures are ticked and which can be taken over; BuildPictures
 * works through it while Relay gathers the tally and passes on progress and cancel questions. The
 * result is then a failure or cancel, an unchanged library, a refused go-ahead, a failed write or
 * a written file. The fitted-picture index is saved only for the unchanged and the written
 * library, since only then do the built entries match the file on disk.
 */
#include "dialog/PhotoLibraryBuild.h"

#include "data/LibraryFormat.h"
#include "dialog/PictureReuse.h"
#include "library/LibraryBuild.h"
#include "toolkit/files/FileIO.h"

#include <algorithm>
#include <span>

namespace quillmere {

namespace {

// Gathers the report and passes progress and cancel questions on to the hooks.
class Relay : public BuildListener {
public:
    // Keeps a reference, so the hooks must outlive the relay; in BuildPhotoLibrary they are the
    // caller's argument and do.
    explicit Relay(const PhotoBuildHooks& hooks) : hooks_(hooks) {}

    void Skipped(const std::string& path, const std::string& reason) override {
        tally.skipped.push_back({path, reason});
    }
    void Chose(std::size_t found, std::size_t, ChoiceRule rule) override {
        tally.found = found;
        tally.ruleSentence = DescribeChoiceRule(rule);
    }
    // Reports 0 of the total, so the total is known before the first picture is done.
    void Started(std::size_t total) override { Tell(0, total); }
    void PictureDone(std::size_t done, std::size_t total, const std::string&,
                     const IntakePicture&) override {
        Tell(done, total);
    }
    // An unset hook means the build goes on; calling an empty std::function would throw.
    bool Cancelled() override { return hooks_.cancelled && hooks_.cancelled(); }

    BuildTally tally;

private:
    const PhotoBuildHooks& hooks_;

    void Tell(std::size_t done, std::size_t total) {
        if (hooks_.progress)
            hooks_.progress(done, total);
    }
};

ChoiceRule RuleOf(OverLimit overLimit) {
    switch (overLimit) {
    case OverLimit::Newest:
        return ChoiceRule::Newest;
    case OverLimit::First:
        return ChoiceRule::First;
    case OverLimit::Spread:
        break;
    }
    return ChoiceRule::Spread;
}

// Whether the build gave the library it replaces, stream for stream: then nothing is written.
bool SameStreams(const std::vector<std::vector<std::uint8_t>>& built,
                 const std::vector<JpegImage>& current) {
    // Position counts too: the same pictures in another order are a different library, as image
    // flags go by position.
    if (built.size() != current.size())
        return false;
    for (std::size_t i = 0; i < built.size(); ++i) {
        const auto bytes = current[i].Bytes();
        // Given both ends of both ranges, std::equal also compares lengths, so a stream that is
        // merely the beginning of the other does not pass as equal.
        if (!std::equal(built[i].begin(), built[i].end(), bytes.begin(), bytes.end()))
            return false;
    }
    return true;
}

// Records which file became which stream, for the next build; a failure goes into the report.
void SaveIndex(const PictureReuse& reuse, const BuildOutcome& outcome, PhotoBuildReport& report) {
    // A failure here only adds a line to the report, because the library itself is already as it
    // should be.
    if (const int error =
            WriteFittedPictureIndex(reuse.IndexAfter(outcome.sources, outcome.entries));
        error != 0)
        report.details.push_back("The index of fitted pictures cannot be saved in " +
                                 FittedPictureIndexPath() + ": " + SystemErrorText(error) +
                                 "; the next build fits every picture again.");
}

} // namespace

PhotoBuildReport BuildPhotoLibrary(PhotoBuild build, const PhotoBuildHooks& hooks) {
    Relay relay(hooks);
    // Copied before the next statement moves build.current into `reuse`; SameStreams needs the old
    // library once the build is done.
    const std::vector<JpegImage> before = build.current;
    PictureReuse reuse(std::move(build.current), std::move(build.ticked), ReadFittedPictureIndex(),
                       build.area);
    BuildRequest request;
    request.inputs = std::move(build.folders);
    request.rules.fit = build.area;
    request.choice = RuleOf(build.overLimit);
    // Counts the times the answer was yes, not distinct paths. The lambdas hold `reuse` and
    // `relay` by reference, which works because both outlive the BuildPictures call.
    request.keepFirst = [&](const std::string& path) {
        const bool ticked = reuse.Ticked(path);
        relay.tally.keptFirst += ticked ? 1 : 0;
        return ticked;
    };
    request.reuse = [&](const std::string& path) { return reuse.Reuse(path); };
    const BuildOutcome outcome = BuildPictures(request, relay);
    // Filled in only now, since the number of entries and of reused pictures is final once
    // BuildPictures has returned.
    relay.tally.pictures = outcome.entries.size();
    relay.tally.reused = reuse.Reused();
    PhotoBuildReport report;
    // Tested first because a cancel also arrives as a failure; `cancelled` then only chooses the
    // wording and the flag of the report.
    if (outcome.failure) {
        report = outcome.cancelled ? UnwrittenReport("Cancelled: the library is as it was.", true,
                                                     relay.tally.skipped)
                                   : UnwrittenReport("Nothing built: " + *outcome.failure +
                                                         ". The library is as it was.",
                                                     false, relay.tally.skipped);
    } else if (SameStreams(outcome.entries, before)) {
        report = UnwrittenReport("Up to date: " + std::to_string(outcome.entries.size()) +
                                     " pictures, none changed.",
                                 false, relay.tally.skipped);
        // The index is saved although no library is written: a source file may have changed and
        // still have given the same stream. It must follow the assignment to `report`, which would
        // otherwise wipe out a line SaveIndex adds.
        SaveIndex(reuse, outcome, report);
    } else if (hooks.goAhead && !hooks.goAhead()) {
        // Reached only when there is something new to write, so an unchanged library asks nothing.
        // An unset hook counts as a yes.
        report = UnwrittenReport("Cancelled: the library is as it was.", true, relay.tally.skipped);
    } else {
        // The spans point into outcome.entries, which has to stay untouched until BuildLibrary has
        // put the file together.
        const std::vector<std::span<const std::uint8_t>> spans(outcome.entries.begin(),
                                                               outcome.entries.end());
        if (const int error = TryWriteFileAtomically(build.target, BuildLibrary(spans));
            error != 0) {
            report = UnwrittenReport("Cannot write " + build.target + ": " +
                                         SystemErrorText(error) + ". The library is as it was.",
                                     false, relay.tally.skipped);
        } else {
            // Replaces the whole report, so it comes before SaveIndex, which may append to it.
            report = BuiltReport(relay.tally, build.target);
            SaveIndex(reuse, outcome, report);
        }
    }
    return report;
}

} // namespace quillmere
