#pragma once
// Gathering the pictures of an image library from files and folders: found, checked by their first
// bytes, chosen when there are more than a library holds, then read, turned and fitted on every
// core. Shared by "quillmere-library create" and the settings dialog; writes nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/PictureChoice.h"
#include "library/PictureIntake.h"
#include "library/ToolInputs.h"

namespace quillmere {

struct BuildRequest {
    std::vector<std::string> inputs; // files and folders, in order
    IntakeRules rules;
    ChoiceRule choice = ChoiceRule::Spread;
    bool strict = false; // any file that cannot go in fails the whole build
    // When more pictures are found than a library holds, those for whose path this says true go
    // in first (ChoosePicturesKeeping). Unset: the choice rule alone.
    std::function<bool(const std::string& path)> keepFirst = {};
    // A picture's stream as an earlier build made it, when it still holds for the file at `path`;
    // then the file is not taken in again. Called on any core, once per picture. Unset: every
    // picture is taken in.
    std::function<std::optional<std::vector<std::uint8_t>>(const std::string& path)> reuse = {};
};

// What a build tells as it goes. Every call comes on the thread that runs BuildPictures.
class BuildListener {
public:
    virtual ~BuildListener() = default;
    // A file or folder that does not go in, and why. Those known from the first bytes all come
    // before any picture is decoded.
    virtual void Skipped(const std::string& path, const std::string& reason) = 0;
    // More pictures were found than a library holds: `kept` of `found` are taken by `rule`.
    virtual void Chose(std::size_t found, std::size_t kept, ChoiceRule rule) = 0;
    // Decoding starts for `total` pictures.
    virtual void Started(std::size_t total) = 0;
    // One more picture is done (`done` of `total`): it went in as `picture` says. Pictures, and
    // the skips found while decoding, are told in the order of the files, whatever order the
    // decoding ends in.
    virtual void PictureDone(std::size_t done, std::size_t total, const std::string& path,
                             const IntakePicture& picture) = 0;
    // Asked after each picture: true stops the build.
    virtual bool Cancelled() { return false; }
};

struct BuildOutcome {
    std::vector<std::vector<std::uint8_t>> entries; // the library's streams, in order
    std::vector<std::string> sources;               // the file each entry came from
    std::vector<SkippedInput> skips; // every file and folder that did not go in, and why, as told
    std::size_t skipped = 0;         // skips.size()
    std::optional<std::string> failure; // set when nothing must be written, saying why
    bool cancelled = false;
};

// Runs the build. The outcome has a failure when no picture can go in, when `strict` is set and
// anything was skipped, and when the listener cancelled (then `cancelled` too).
BuildOutcome BuildPictures(const BuildRequest& request, BuildListener& listener);

} // namespace quillmere
