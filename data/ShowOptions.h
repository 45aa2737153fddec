#pragma once
// The show options' file, <config>/quillmere/show.conf (<config> is UserConfigHome():
// $XDG_CONFIG_HOME, else ~/.config), a file of its own beside the settings file; its text is
// ShowOptionsText.h. Plain functions, no UI.
//
// Contract for the caller:
// - ReadShowOptions never fails: a missing, unreadable, non-regular, oversized (over
//   LargestShowOptionsFile bytes) or damaged file gives the defaults for what it lacks, so no
//   content of the file can stop a show. Every show reads it once as it starts.
// - WriteShowOptions replaces the file whole (atomically: a reader sees the old or the new text,
//   never half of one) and makes its folder when needed; false when it could not be written, and
//   then the old file stays as it was.
#include "data/ShowOptionsText.h"

#include <cstddef>
#include <string>

namespace quillmere {

inline constexpr std::size_t LargestShowOptionsFile = std::size_t{64} * 1024;

std::string ShowOptionsPath(); // "" when no configuration folder is known

ShowOptions ReadShowOptions();
bool WriteShowOptions(const ShowOptions& options);

} // namespace quillmere
