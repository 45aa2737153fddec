#pragma once
// A library build from photo folders, from the folders to the written file, on the calling thread:
// what the settings dialog's builder runs on its worker, and what the headless update runs. Every
// picture whose file is unchanged since it was fitted is taken from the library it replaces (the
// fitted-picture index, PictureReuse.h), ticked pictures go in first when there are more than a
// library holds, a build that gives the same library writes nothing, and the file is replaced
// atomically, so a cancelled or failed build leaves it as it was.
#include <QSize>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "data/JpegImage.h"
#include "dialog/BuildSummary.h"

namespace quillmere {

// How the folders hold more pictures than a library does: which go in.
enum class OverLimit { Spread, Newest, First };

struct PhotoBuild {
    std::vector<std::string> folders;
    QSize area;         // every picture fitted into it
    std::string target; // the library file written
    OverLimit overLimit = OverLimit::Spread;
    // The library the build replaces (sharing its bytes) and its ticks: unchanged pictures are
    // taken from it as they are (through the fitted-picture index), and ticked ones go in first.
    std::vector<JpegImage> current;
    std::vector<bool> ticked;
};

// What the build tells and asks as it goes, each on the calling thread; any may be unset.
struct PhotoBuildHooks {
    std::function<void(std::size_t done, std::size_t total)> progress;
    // Asked after each picture: true stops the build, writing nothing.
    std::function<bool()> cancelled;
    // Asked once every picture is done, before the write: false writes nothing (a cancel).
    std::function<bool()> goAhead;
};

PhotoBuildReport BuildPhotoLibrary(PhotoBuild build, const PhotoBuildHooks& hooks);

} // namespace quillmere
