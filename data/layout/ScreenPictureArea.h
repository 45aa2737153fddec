#pragma once
// The picture area of a whole screen, for what fits pictures to a screen before any window shows
// them (the library tool's --fit, the dialog's Photos page): the slideshow window's picture area
// (PictureLayout.h) of a window the size of the screen.
#include <QSize>
#include <optional>

namespace quillmere {

// The picture area of a screen of `screen` device pixels: what a fitted picture must fit in.
// Nothing when the screen is too low to have one.
std::optional<QSize> PictureAreaOfScreen(QSize screen);

} // namespace quillmere
