/*
 * Builds a 256-colour table on first use and finds the nearest entry without searching all of it.
 * The lookup rounds each channel to a cube level, then compares that entry with up to three greys
 * around the channels' mean. Indices are computed by arithmetic, so the fill order in MakePalette
 * and the formulas in GreyIndex and NearestHalftoneIndex must change together.
 */
#include "dialog/HalftonePalette.h"

namespace quillmere {

namespace {

constexpr int kCubeLevels = 6;
constexpr int kCubeStep = 51;
constexpr int kGreySteps = 45; // 46 grey levels 0 .. 255; every ninth one lies in the cube
constexpr int kCubeEntries = kCubeLevels * kCubeLevels * kCubeLevels;

int GreyLevel(int step) {
    return (step * 255 + kGreySteps / 2) / kGreySteps;
}

std::uint32_t Argb(int r, int g, int b) {
    return 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) |
           (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}

std::array<std::uint32_t, 256> MakePalette() {
    std::array<std::uint32_t, 256> palette{};
    int i = 0;
    for (int r = 0; r < kCubeLevels; ++r)
        for (int g = 0; g < kCubeLevels; ++g)
            for (int b = 0; b < kCubeLevels; ++b)
                palette[i++] = Argb(r * kCubeStep, g * kCubeStep, b * kCubeStep);
    for (int step = 0; step <= kGreySteps; ++step) {
        // Steps 0, 9, ..., 45 are the cube's own greys 0, 51, ..., 255. Skipping these six leaves
        // 40, which fill the table exactly: 216 + 40 = 256.
        if (step % 9 == 0)
            continue;
        const int v = GreyLevel(step);
        palette[i++] = Argb(v, v, v);
    }
    return palette;
}

int Distance(int r, int g, int b, std::uint32_t entry) {
    const int dr = r - static_cast<int>((entry >> 16) & 0xFF);
    const int dg = g - static_cast<int>((entry >> 8) & 0xFF);
    const int db = b - static_cast<int>(entry & 0xFF);
    return dr * dr + dg * dg + db * db;
}

// Rounds to the nearest level: 25 gives 50 / 51 = 0, 26 gives 51 / 51 = 1, and 255 gives 280 / 51
// = 5.
int CubeLevel(int value) {
    return (value + kCubeStep / 2) / kCubeStep;
}

int GreyIndex(int step) {
    if (step % 9 == 0) {
        const int level = step / 9;
        return (level * kCubeLevels + level) * kCubeLevels + level;
    }
    // Subtracts the cube greys skipped so far: step 1 gives 216 + 1 - 1 = 216, step 10 gives 216 +
    // 10 - 2 = 224, and step 44 gives 255.
    return kCubeEntries + step - (step / 9 + 1);
}

} // namespace

const std::array<std::uint32_t, 256>& HalftonePalette() {
    static const std::array<std::uint32_t, 256> palette = MakePalette();
    return palette;
}

std::uint8_t NearestHalftoneIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const auto& palette = HalftonePalette();
    const int cube =
        (CubeLevel(red) * kCubeLevels + CubeLevel(green)) * kCubeLevels + CubeLevel(blue);
    // The nearest grey of all is the one nearest the channels' mean; test its neighbours too,
    // since the levels are rounded.
    const int mean = (red + green + blue) / 3;
    int best = cube;
    int bestDistance = Distance(red, green, blue, palette[cube]);
    const int centre = (mean * kGreySteps + 127) / 255;
    for (int step = centre - 1; step <= centre + 1; ++step) {
        if (step < 0 || step > kGreySteps)
            continue;
        const int index = GreyIndex(step);
        const int d = Distance(red, green, blue, palette[index]);
        // Strictly less, so on a tie the cube entry stays, or else the darker grey.
        if (d < bestDistance) {
            best = index;
            bestDistance = d;
        }
    }
    return static_cast<std::uint8_t>(best);
}

} // namespace quillmere
