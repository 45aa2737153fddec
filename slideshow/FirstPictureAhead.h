#pragma once

namespace quillmere {

// A full-screen slideshow's first picture, read and decoded on a worker thread while the toolkit
// starts (LibraryReadAhead): the picture that the window's construction will choose, from the
// settings file as it reads it and a copy of the program's generator, so the program-wide state is
// left alone. The window takes the result only if it chose the same picture of the same file.
//
// The font configuration that the clock needs is loaded ahead too (StartFontWarmUp).
// Call once, after the start-up step and before the toolkit is initialised.
void StartFirstPictureAhead();

} // namespace quillmere
