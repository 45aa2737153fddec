/*
 * Picks the smallest decode that still serves a view: a part at full size when centred, a DCT
 * reduction when fitted, else the whole picture.
 */
#include "slideshow/DecodePlan.h"

#include "data/layout/HackLayout.h"

#include <algorithm>

namespace quillmere {

namespace {

// Each side of a picture decoded at 1/denominator: rounded up, as libjpeg's DCT scaling does.
std::int64_t ReducedSide(std::int32_t side, std::int32_t denominator) {
    // Computed in 64 bits so the addition cannot overflow; a side of 1001 at 8 gives 1008 / 8 =
    // 126.
    return (std::int64_t{side} + denominator - 1) / denominator;
}

} // namespace

DecodePlan PlanDecode(const PictureView& view, std::int32_t pictureWidth,
                      std::int32_t pictureHeight) {
    const PixelRect whole{0, 0, std::max(pictureWidth, 0), std::max(pictureHeight, 0)};
    switch (view.kind) {
    case PictureView::Kind::Whole:
        return {whole, 1};
    case PictureView::Kind::Centred: {
        const PixelRect part =
            VisiblePicturePart(view.width, view.height, pictureWidth, pictureHeight);
        if (part.width > 0 && part.height > 0)
            return {part, 1};
        return {{0, 0, std::min(whole.width, 1), std::min(whole.height, 1)}, 1};
    }
    case PictureView::Kind::Fitted: {
        const PixelRect fitted =
            FittedPictureRect(view.width, view.height, pictureWidth, pictureHeight);
        // Strongest reduction first, so the first that covers wins: 4000 x 3000 fitted at 600 x
        // 450 fails at 8 (500 x 375) and takes 4 (1000 x 750).
        for (const std::int32_t denominator : {8, 4, 2})
            if (ReducedSide(pictureWidth, denominator) >= fitted.width &&
                ReducedSide(pictureHeight, denominator) >= fitted.height)
                return {whole, denominator};
        return {whole, 1};
    }
    }
    return {whole, 1};
}

} // namespace quillmere
