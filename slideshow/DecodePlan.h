#pragma once
// How much of a picture a slideshow view needs decoded, so that a decoded picture is never larger
// than what the view shows of it and what it shows is exactly what a whole decode would show.
// Pure logic: no toolkit, no OS. All sizes in device pixels, pictures in pixels at full size.
#include "data/layout/PictureLayout.h"

#include <cstdint>

namespace quillmere {

// What a view shows of each picture. Whole: nothing is known of the view yet, the whole picture is
// decoded at full size. Centred: a picture area of width x height showing the picture at its own
// size, centred and clipped (PictureArea). Fitted: a window of width x height showing the whole
// picture shrunk to fit it (FittedPicture).
struct PictureView {
    enum class Kind { Whole, Centred, Fitted };
    Kind kind = Kind::Whole;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const PictureView&) const = default;
};

// A decode: the rectangle `part` of the picture at full size, one to one (denominator 1), or the
// whole picture reduced by DCT scaling to 1/denominator (2, 4 or 8; each side rounded up), `part`
// then the whole picture.
struct DecodePlan {
    PixelRect part;
    std::int32_t denominator = 1;
    bool operator==(const DecodePlan&) const = default;
};

// The decode `view` needs of a pictureWidth x pictureHeight picture. Centred: the part that shows
// (VisiblePicturePart), or its top-left pixel alone when nothing shows (the smallest decode that
// still tells whether the picture decodes). Fitted: the largest reduction whose size still covers
// the fitted size (FittedPictureRect) in both directions, so the view only ever shrinks it.
DecodePlan PlanDecode(const PictureView& view, std::int32_t pictureWidth,
                      std::int32_t pictureHeight);

} // namespace quillmere
