/*
 * Rebuilds the image library from the listed photo folders without a window and leaves a text
 * report behind. UpdateLibraryWhileIdle loads the old library and the settings into the shared
 * ImageLibrary and SaverSettings, builds the new file, then has the ticks carried over by
 * comparing the two libraries. The order matters: the shared objects must go on holding the old
 * library until the ticks are carried, so they are freed last.
 */
#include "dialog/LibraryUpdate.h"

#include "data/Config.h"
#include "data/layout/ScreenPictureArea.h"
#include "dialog/LibraryUpdateSetting.h"
#include "dialog/PhotoFolders.h"
#include "dialog/PhotoLibraryBuild.h"
#include "dialog/TextLines.h"
#include "dialog/TickCarry.h"
#include "toolkit/ToolkitError.h"
#include "toolkit/display/ScreenPixels.h"
#include "toolkit/files/FileIO.h"
#include "toolkit/files/UserFolders.h"
#include "toolkit/process/InstanceClaim.h"

#include <span>

namespace quillmere {

namespace {

// Puts a newline after each line, so that ReadIdleUpdateReport gets them back one by one. The text
// replaces the report before it.
void WriteReport(const std::vector<std::string>& lines) {
    const std::string path = IdleUpdateReportPath();
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    // A report that cannot be kept leaves the library as the update made it.
    if (MakeUserFolders(path.substr(0, path.rfind('/'))) == 0)
        WriteFileAtomically(
            path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The library at `target` just written, its ticks carried over into the settings file.
std::string CarryTicksInto(const std::string& target) {
    // The ticks are matched against the library as it stands on disk, so the file is read back
    // instead of using the build's own pictures.
    auto bytes = ReadWholeFile(target);
    if (!bytes)
        return "The library " + target + " just written cannot be read.";
    const auto file = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
    try {
        const std::vector<std::uint8_t> ticks = TicksCarriedTo(ReadLibraryImages(file, target));
        // Flags past ImageFlagCapacity have no slot in the settings and are dropped, while the
        // save below is still told the full number of images.
        for (std::size_t i = 0; i < ticks.size() && i < ImageFlagCapacity; ++i)
            SaverSettings.imageEnabled[i] = ticks[i];
        // An empty string stands for success; the caller adds any other text to the report.
        const SettingsSaveResult result = SaveSettings(static_cast<std::int32_t>(ticks.size()));
        return result.error == 0 ? std::string() : SettingsNotSavedText(result);
    } catch (const ToolkitError& error) {
        return error.what();
    }
}

} // namespace

std::string IdleUpdateReportPath() {
    return UserDataHome() + "/quillmere/idle-update-report";
}

std::vector<std::string> ReadIdleUpdateReport() {
    return ReadTextLines(IdleUpdateReportPath());
}

// Needs ImageLibrary to hold the old library still. oldEntries and oldTicks run in parallel, one
// element of each per old image. The spans own nothing: they point into the bytes of ImageLibrary
// and `built`, which must both stay alive until CarryTicks returns.
std::vector<std::uint8_t> TicksCarriedTo(const std::vector<JpegImage>& built) {
    std::vector<std::span<const std::uint8_t>> oldEntries;
    std::vector<std::uint8_t> oldTicks;
    for (int i = 0; i < ImageLibrary.imageCount; ++i) {
        oldEntries.push_back((*ImageLibrary.images)[static_cast<std::size_t>(i)].Bytes());
        // An old image at index ImageFlagCapacity or beyond has no flag to read and counts as
        // ticked.
        oldTicks.push_back(
            i < ImageFlagCapacity ? SaverSettings.imageEnabled[static_cast<std::size_t>(i)] : 1);
    }
    std::vector<std::span<const std::uint8_t>> newEntries;
    newEntries.reserve(built.size());
    for (const JpegImage& image : built)
        newEntries.push_back(image.Bytes());
    return CarryTicks(oldEntries, oldTicks, newEntries);
}

bool UpdateLibraryWhileIdle() {
    const LibraryUpdateSettings settings = ReadLibraryUpdateSettings();
    const std::vector<std::string> folders = LoadPhotoFolders();
    // The claim is tested last, so with the switch off or no folder listed the name is not taken.
    if (!settings.keepUpToDate || folders.empty() || !ClaimInstanceName("library-update"))
        return false;
    std::string problem;
    const auto screen = PrimaryScreenPixels(problem);
    const auto area = screen ? PictureAreaOfScreen(*screen) : std::nullopt;
    if (!area) {
        WriteReport({"Not updated: cannot find the screen's size: " + problem + "."});
        return true;
    }
    try {
        LoadImageLibrary();
    } catch (const ToolkitError&) {
        // A damaged library is replaced whole, nothing of it reused.
        FreeImageLibrary();
        // An empty list is put in place because build.current is copied from *images below, which
        // needs a value there.
        ImageLibrary.images.emplace();
    }
    LoadSettings();
    PhotoBuild build{folders, *area, PhotoLibraryTarget(), settings.overLimit, {}, {}};
    build.current = *ImageLibrary.images;
    // Keeps `ticked` as long as `current`, with the same rule for images past the flag array as in
    // TicksCarriedTo.
    for (std::size_t i = 0; i < build.current.size(); ++i)
        build.ticked.push_back(i >= ImageFlagCapacity || SaverSettings.imageEnabled[i] != 0);
    // Copied out because `build` is moved from on the next line. The empty hooks there mean no
    // progress, no cancelling and no go-ahead question.
    const std::string target = build.target;
    PhotoBuildReport report = BuildPhotoLibrary(std::move(build), {});
    // Only a written library can change image positions; otherwise the saved flags still fit and
    // are left alone.
    if (report.written)
        if (const std::string failure = CarryTicksInto(target); !failure.empty())
            report.details.push_back(failure);
    WriteReport(report.details);
    FreeImageLibrary();
    return true;
}

} // namespace quillmere
