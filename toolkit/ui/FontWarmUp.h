#pragma once
#include <string>
#include <vector>

namespace quillmere {

// Loads the system's font configuration and font cache on a worker of the program lane
// (BackgroundWork.h) while the toolkit starts, so the first text the program lays out (the
// slideshow's clock) does not wait for it. The toolkit later finds the configuration loaded and
// uses it as it is: the same fonts, the same text. The worker then finds the installed family that
// fontconfig gives each of `families` (InstalledFontFamily). Call before the toolkit is
// initialised; a second call does nothing. The background work's exit rule waits for the job.
void StartFontWarmUp(std::vector<std::string> families);

// The installed family that the toolkit draws `family` with: `family` itself when it is
// installed, otherwise the family fontconfig chooses for it (for Arial on most Linux desktops,
// Liberation Sans), found by StartFontWarmUp's job; waits for that job. A font asked for by
// this name is the same font, found without the toolkit's search for a stand-in (a sort of every
// installed font, tens of milliseconds on a desktop with thousands). `family` unchanged when it was
// not among the warm-up's families, or no warm-up ran. On the UI thread.
std::string InstalledFontFamily(const std::string& family);

// Fills the toolkit's font database (every installed font's family, style and file, listed
// through fontconfig: tens of milliseconds of CPU on a desktop with many fonts) on a worker of
// the program lane, while the window is built and its first picture decoded, then resolves each of
// `families` (through InstalledFontFamily) as the first text in it will be. The first text laid out
// then finds both done, or waits on the toolkit's own lock for the rest. Call once the application
// object exists; FinishFontDatabaseWarmUp waits for the job and must be called before that object
// is destroyed. Either call again does nothing.
void StartFontDatabaseWarmUp(std::vector<std::string> families);
void FinishFontDatabaseWarmUp();

} // namespace quillmere
