/*
 * Turns a request's inputs into the streams of a library in three stages. The inputs are first
 * collected and sniffed, then cut down to what a library holds, then taken in by
 * ForEachOnEveryCore, whose jobs each fill their own slot of `results`. A second callback tells
 * those results in file order and can stop the build. Skips from sniffing and from decoding go
 * through the same helper, so the listener and the outcome agree. Entries are gathered only after
 * a complete run; a failure set earlier returns without any.
 */
#include "library/LibraryBuild.h"

#include "data/LibraryFormat.h"
#include "library/EveryCore.h"
#include "library/KeptFirstChoice.h"
#include "library/ToolInputs.h"

#include <variant>

namespace quillmere {

namespace {

struct Candidate {
    InputFile file;
    FileKind kind;
};

std::string InputsText(const std::vector<std::string>& inputs) {
    std::string text;
    for (const std::string& input : inputs)
        text += (text.empty() ? "" : ", ") + input;
    return text;
}

// Tells the listener of a skip and keeps it in the outcome.
void Skip(BuildOutcome& outcome, BuildListener& listener, const std::string& path,
          const std::string& reason) {
    listener.Skipped(path, reason);
    outcome.skips.push_back({path, reason});
    outcome.skipped = outcome.skips.size();
}

// The files that may go in by their first bytes, the others told to the listener.
std::vector<Candidate> Sniff(const CollectedInputs& collected, const IntakeRules& rules,
                             BuildListener& listener, BuildOutcome& outcome) {
    std::vector<Candidate> candidates;
    for (const SkippedInput& input : collected.skipped)
        Skip(outcome, listener, input.path, input.reason);
    for (const InputFile& file : collected.files) {
        const auto sniffed = SniffFile(file.path, rules);
        if (const auto* reason = std::get_if<std::string>(&sniffed)) {
            Skip(outcome, listener, file.path, *reason);
        } else {
            candidates.push_back({file, std::get<FileKind>(sniffed)});
        }
    }
    return candidates;
}

std::vector<Candidate> Choose(std::vector<Candidate> candidates, const BuildRequest& request,
                              BuildListener& listener) {
    const ChoiceRule rule = request.choice;
    const auto limit = static_cast<std::size_t>(kMaxLibraryImages);
    // With room for all, the listener gets no Chose call and `keepFirst` is not asked.
    if (candidates.size() <= limit)
        return candidates;
    std::vector<std::int64_t> modified;
    modified.reserve(candidates.size());
    for (const Candidate& candidate : candidates)
        modified.push_back(candidate.file.modified);
    std::vector<Candidate> chosen;
    std::vector<bool> keep(candidates.size(), false);
    if (request.keepFirst)
        for (std::size_t i = 0; i < candidates.size(); ++i)
            keep[i] = request.keepFirst(candidates[i].file.path);
    // The positions are distinct, so no candidate is moved from twice. Paths and times were read
    // above, before the moves empty them.
    for (const std::size_t index :
         ChoosePicturesKeeping(candidates.size(), limit, rule, modified, keep))
        chosen.push_back(std::move(candidates[index]));
    listener.Chose(candidates.size(), chosen.size(), rule);
    return chosen;
}

} // namespace

BuildOutcome BuildPictures(const BuildRequest& request, BuildListener& listener) {
    BuildOutcome outcome;
    std::vector<Candidate> candidates =
        Sniff(CollectInputs(request.inputs), request.rules, listener, outcome);
    // Tested before `strict`, so a build whose files were all skipped fails with this message in
    // either mode.
    if (candidates.empty()) {
        outcome.failure = "no pictures found in " + InputsText(request.inputs);
        return outcome;
    }
    // Sniffing has gone through all the files by now, so a strict build reports each one refused
    // by its first bytes, and stops before any decoding.
    if (request.strict && outcome.skipped > 0) {
        outcome.failure = "files that cannot go in (see above), and --strict was given";
        return outcome;
    }
    candidates = Choose(std::move(candidates), request, listener);

    // Sized up front, so the jobs write to separate elements and the vector never reallocates
    // under them.
    std::vector<std::variant<IntakePicture, std::string>> results(candidates.size());
    // Set in the second callback, not in the jobs: the bits of a vector<bool> share storage, so
    // setting them from several threads would be a race.
    std::vector<bool> ended(candidates.size(), false);
    std::size_t told = 0; // the results told so far, in file order: all those before `told`
    listener.Started(candidates.size());
    // Tells the result of file `i`; false when the build must stop.
    const auto tell = [&](std::size_t i) {
        if (const auto* reason = std::get_if<std::string>(&results[i])) {
            Skip(outcome, listener, candidates[i].file.path, *reason);
            return !request.strict;
        }
        auto& picture = std::get<IntakePicture>(results[i]);
        // The number is the file's position, so a skipped file leaves a gap: with the second of
        // three skipped, the listener hears 1 and 3 of 3.
        listener.PictureDone(i + 1, candidates.size(), candidates[i].file.path, picture);
        // Only the stream is kept: the rest of the report is told now.
        picture.warnings.clear();
        picture.note.clear();
        return true;
    };
    const bool complete = ForEachOnEveryCore(
        candidates.size(),
        [&](std::size_t i) {
            if (auto kept = request.reuse ? request.reuse(candidates[i].file.path) : std::nullopt) {
                // `size` keeps QSize's default, which is not a valid size, since the reused stream
                // is not measured here.
                IntakePicture picture;
                picture.jpeg = std::move(*kept);
                picture.note = "as fitted before";
                results[i] = std::move(picture);
                return;
            }
            results[i] = TakeIn(candidates[i].file.path, candidates[i].kind, request.rules);
        },
        [&](std::size_t i) {
            // If file 2 ends first, nothing is told. When file 0 ends, it is told alone; when file
            // 1 ends, files 1 and 2 are told together.
            ended[i] = true;
            // A result waits until every file before it is told; a slow picture holds back
            // the lines after it, never the work.
            for (; told < candidates.size() && ended[told]; ++told)
                if (!tell(told))
                    return false;
            return !listener.Cancelled();
        });
    if (!complete) {
        // A strict build gets here with no skips from sniffing, so a nonzero count means a file
        // was refused while decoding; otherwise the listener stopped it.
        outcome.cancelled = !request.strict || outcome.skipped == 0;
        outcome.failure = outcome.cancelled
                              ? "cancelled"
                              : "a file cannot go in (see above), and --strict was given";
        return outcome;
    }
    // A refused file holds a string in its slot and is passed over, so `entries` and `sources`
    // stay the same length, matched by index.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (auto* picture = std::get_if<IntakePicture>(&results[i])) {
            outcome.entries.push_back(std::move(picture->jpeg));
            outcome.sources.push_back(candidates[i].file.path);
        }
    }
    if (outcome.entries.empty())
        outcome.failure = "none of the pictures in " + InputsText(request.inputs) + " can go in";
    return outcome;
}

} // namespace quillmere
