/*
 * Gives a screen's picture area as a size alone, or nothing when either side comes out as 0.
 */
#include "data/layout/ScreenPictureArea.h"

#include "data/layout/PictureLayout.h"

namespace quillmere {

std::optional<QSize> PictureAreaOfScreen(QSize screen) {
    const PixelRect area = PictureAreaRect(screen.width(), screen.height());
    if (area.width <= 0 || area.height <= 0)
        return std::nullopt;
    return QSize(area.width, area.height);
}

} // namespace quillmere
