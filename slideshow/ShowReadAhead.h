#pragma once

namespace quillmere {

// What a full-screen slideshow needs from the disk, loaded on worker threads while the toolkit
// starts: the image library file (LibraryReadAhead), which the window's library load takes when it
// is still the same file, and the font configuration and the installed family that the clock needs
// (StartFontWarmUp). Call once, after the start-up step and before the toolkit is initialised.
void StartShowReadAhead();

} // namespace quillmere
