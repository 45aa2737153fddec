#pragma once
// The library's update without a window, for the idle watcher: with "Keep the library up to
// date" on (LibraryUpdateSetting.h) and photo folders listed, the same build as the Photos page's
// (PhotoLibraryBuild.h) for the primary screen, the ticks carried over into the settings file, and
// its report kept for the Photos page to show.
#include <cstdint>
#include <string>
#include <vector>

#include "data/JpegImage.h"
#include "dialog/BuildSummary.h"

namespace quillmere {

// <UserDataHome()>/quillmere/idle-update-report: the last update's report, a line each.
std::string IdleUpdateReportPath();
// Its lines; none when there is no report.
std::vector<std::string> ReadIdleUpdateReport();

// The ticks of the library `built`, carried by content from the loaded ImageLibrary and
// SaverSettings (CarryTicks).
std::vector<std::uint8_t> TicksCarriedTo(const std::vector<JpegImage>& built);

// Runs the update on the calling thread (the toolkit started, for the screen's size) and writes
// its report. Does nothing, and returns false, when the switch is off or no folder is listed, or
// while another update runs in this session; true once it ran, whatever came of it.
bool UpdateLibraryWhileIdle();

} // namespace quillmere
