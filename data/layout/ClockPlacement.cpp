/*
 * Computes the clock label's top-left corner from a position code: the far edges and the centre
 * are worked out once, and each code pairs two of them.
 */
#include "data/layout/ClockPlacement.h"

namespace quillmere {

LabelPlace ClockLabelPlace(std::int32_t clockPosition, std::int32_t windowWidth,
                           std::int32_t windowHeight, std::int32_t labelWidth,
                           std::int32_t labelHeight, LabelPlace current) {
    constexpr std::int32_t margin = 2;
    // A window 800 wide and a label 100 wide give right 698 and centre 350; a label wider than the
    // window makes right negative.
    const std::int32_t right = windowWidth - labelWidth - margin;
    const std::int32_t bottom = windowHeight - labelHeight - margin;
    const std::int32_t centre = (windowWidth - labelWidth) / 2;
    switch (clockPosition) {
    case 0:
        return {margin, margin};
    case 1:
        return {right, margin};
    case 2:
        return {margin, bottom};
    case 3:
        return {right, bottom};
    case 4:
        return {centre, margin};
    case 5:
        return {centre, bottom};
    default:
        return current;
    }
}

} // namespace quillmere
