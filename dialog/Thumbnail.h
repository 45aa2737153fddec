#pragma once
// The thumbnail bitmap: a decoded image stretched with the area-average ("halftone") resample.
#include <QImage>

// A new image of `width` x `height` that owns its pixels (it keeps nothing of `source`).
// Colour sources (Format_RGB888, and any other colour format, converted first) give Format_RGB888;
// Format_Grayscale8 gives Format_Grayscale8; Format_Indexed8 is averaged in colour and gives
// Format_Indexed8 on the general-purpose halftone palette, not the source's palette.
// A width or height of 0 or below, or a null source, gives a null image.
QImage MakeThumbnail(const QImage& source, int width, int height);
