#include "tools/CreateCommand.h"

#include "data/LibraryFormat.h"
#include "data/layout/ScreenPictureArea.h"
#include "library/LibraryBuild.h"
#include "library/PictureIntake.h"
#include "toolkit/display/ScreenPixels.h"
#include "toolkit/files/FileIO.h"
#include "toolkit/files/FileProbe.h"
#include "tools/BuildReport.h"

#include <cerrno>
#include <cstdint>
#include <span>

namespace quillmere {

namespace {

// The rules for the pictures, or the problem that stops the build before it starts.
std::variant<IntakeRules, std::string> RulesFor(const ToolContext& context,
                                                const CreateRequest& request) {
    IntakeRules rules;
    // A size given in the request is the starting point, but fitPrimaryScreen replaces it with the
    // measured one.
    std::optional<QSize> screen = request.fit;
    std::string problem;
    if (request.fitPrimaryScreen) {
        // Here a missing screen ends the command, because the user asked for its size; in the
        // branch below the same failure is ignored.
        screen = PrimaryScreenPixels(problem);
        if (!screen)
            return "--fit screen cannot find the screen's size: " + problem;
    } else if (!request.fit) {
        // Only for the warnings: without a display they are left out.
        screen = PrimaryScreenPixels(problem);
    }
    // Reached without a screen only when no fitting was asked for and none could be measured; the
    // default rules then apply.
    if (!screen)
        return rules;
    const auto area = PictureAreaOfScreen(*screen);
    if (!area)
        return "a " + SizeText(*screen) + " screen is too low to show pictures";
    // A requested fit sets `fit`; a screen that was merely measured sets `screenArea` instead, so
    // pictures are not fitted to a size nobody asked for.
    if (request.fit || request.fitPrimaryScreen) {
        rules.fit = area;
        context.err << "Fitting pictures into " << SizeText(*area) << ", the picture area of a "
                    << SizeText(*screen) << " screen\n";
    } else {
        rules.screenArea = area;
    }
    return rules;
}

// Why `library` cannot be written, with the system's reason, told before any picture is read;
// nothing when it may be.
std::optional<std::string> TargetProblem(const std::string& library) {
    const int error = WriteTargetError(library);
    if (error == 0)
        return std::nullopt;
    std::string what = SystemErrorText(error);
    if (error == ENOENT)
        what = "its folder does not exist (" + what + ")";
    else if (error == EISDIR)
        what = "it is a folder";
    else if (error == EINVAL)
        what = "it is not a regular file";
    else if (error == ENOTDIR)
        what = "its folder is not a folder (" + what + ")";
    return library + " cannot be written: " + what;
}

} // namespace

int RunCreate(const ToolContext& context, const CreateRequest& request) {
    if (const auto problem = TargetProblem(request.library)) {
        context.Problem(*problem + "; nothing done");
        return kExitBadInput;
    }
    const auto rules = RulesFor(context, request);
    if (const auto* problem = std::get_if<std::string>(&rules)) {
        context.Problem(*problem + "; nothing written");
        return kExitBadInput;
    }
    const BuildRequest build{request.inputs, std::get<IntakeRules>(rules), request.choice,
                             request.strict};
    BuildReport report(context);
    const BuildOutcome outcome = BuildPictures(build, report);
    report.EndBar();
    if (outcome.failure) {
        context.Problem(*outcome.failure + "; nothing written");
        return kExitBadInput;
    }
    const std::vector<std::span<const std::uint8_t>> spans(outcome.entries.begin(),
                                                           outcome.entries.end());
    const std::vector<std::uint8_t> library = BuildLibrary(spans);
    if (const int error = TryWriteFileAtomically(request.library, library); error != 0) {
        context.Problem(request.library + " cannot be written (" + std::to_string(library.size()) +
                        " bytes): " + SystemErrorText(error) +
                        "; nothing written, any library there is as it was");
        return kExitBadInput;
    }
    context.out << "Wrote " << request.library << ": " << outcome.entries.size()
                << (outcome.entries.size() == 1 ? " image, " : " images, ") << library.size()
                << " bytes";
    if (outcome.skipped > 0)
        context.out << "; skipped " << outcome.skipped
                    << (outcome.skipped == 1 ? " file" : " files") << " (named above)";
    context.out << '\n';
    return kExitOk;
}

} // namespace quillmere
