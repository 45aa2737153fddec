#pragma once

namespace quillmere {

// How far a picture may be reduced while it is decoded for a thumbnail. Pure logic.

// The largest of 8, 4 and 2 that leaves each side of an `imageWidth` x `imageHeight` picture,
// divided by it and rounded up (as libjpeg's DCT scaling rounds), at least twice the thumbnail's
// side; 1 when none does. Twice the size keeps the area average that follows as smooth as one from
// the full picture. Sizes of 0 or below give 1.
int ReducedDecodeDenominator(int imageWidth, int imageHeight, int thumbnailWidth,
                             int thumbnailHeight);

} // namespace quillmere
