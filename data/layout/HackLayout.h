#pragma once
// How the slideshow fills a host's window when it runs as a screen-saver hack. Pure logic: no
// toolkit, no OS. All sizes in device pixels.
#include "data/layout/PictureLayout.h"

#include <cstdint>

namespace quillmere {

// A window at least as wide and as high as the smallest screen shows the slideshow as the full
// screen does (picture area, pictures at their own size, clock); a smaller one, such as a settings
// program's preview pane, shows whole pictures fitted into it and no clock. Without a screen
// (smallest size 0 x 0) every window counts as screen-sized.
bool HackWindowIsScreenSized(std::int32_t windowWidth, std::int32_t windowHeight,
                             std::int32_t smallestScreenWidth, std::int32_t smallestScreenHeight);

// Where a whole picture goes in a window of windowWidth x windowHeight: at its own size when it
// fits, else shrunk with its proportions kept until it just fits (each side at least 1 pixel);
// centred either way, the corner rounded down. Empty for an empty picture or window.
PixelRect FittedPictureRect(std::int32_t windowWidth, std::int32_t windowHeight,
                            std::int32_t pictureWidth, std::int32_t pictureHeight);

} // namespace quillmere
