#include "dialog/AreaAverage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quillmere {

namespace {

// One source pixel's share of a destination pixel along one axis, in units of 1/destinationLength
// of a source pixel, so that all weights are whole numbers and a destination pixel's weights
// along the axis sum to sourceLength.
struct Share {
    int source = 0;
    std::uint32_t weight = 0;
};

struct AxisPlan {
    std::vector<std::size_t> first; // destination d uses shares[first[d] .. first[d + 1])
    std::vector<Share> shares;
};

AxisPlan PlanAxis(int sourceLength, int destinationLength) {
    AxisPlan plan;
    plan.first.reserve(static_cast<std::size_t>(destinationLength) + 1);
    const auto s = static_cast<std::int64_t>(sourceLength);
    const auto d = static_cast<std::int64_t>(destinationLength);
    for (std::int64_t out = 0; out < d; ++out) {
        plan.first.push_back(plan.shares.size());
        const std::int64_t low = out * s;
        const std::int64_t high = (out + 1) * s;
        for (std::int64_t src = low / d; src < s && src * d < high; ++src) {
            const std::int64_t overlap = std::min(high, (src + 1) * d) - std::max(low, src * d);
            if (overlap > 0)
                plan.shares.push_back({static_cast<int>(src), static_cast<std::uint32_t>(overlap)});
        }
    }
    plan.first.push_back(plan.shares.size());
    return plan;
}

bool Fits(std::size_t bufferSize, const PixelBufferLayout& rect, int channels) {
    const std::size_t rowBytes = static_cast<std::size_t>(rect.width) * channels;
    if (rect.stride < rowBytes)
        return false;
    return bufferSize >= (static_cast<std::size_t>(rect.height) - 1) * rect.stride + rowBytes;
}

// When a picture shrinks, nearly every source row lies wholly inside one destination row and so
// has the full weight. Those rows are added plainly into 16-bit sums, flushed into the weighted
// sums before they could overflow: a byte add that the compiler turns into wide vector code, which
// is where nearly all of the time goes for a large picture. Only the one or two border rows of each
// destination row are multiplied by their partial weights.
constexpr int kPlainRowsPerFlush = 65535 / 255;

void AddRow(const std::uint8_t* row, std::vector<std::uint16_t>& sums) {
    std::uint16_t* out = sums.data();
    const std::size_t count = sums.size();
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::uint16_t>(out[i] + row[i]);
}

template <class Sum>
void AddWeightedRow(const std::uint8_t* row, std::uint32_t weight, std::vector<Sum>& sums) {
    Sum* out = sums.data();
    const std::size_t count = sums.size();
    const Sum w = static_cast<Sum>(weight);
    for (std::size_t i = 0; i < count; ++i)
        out[i] += w * row[i];
}

template <class Sum>
void FlushPlainRows(std::vector<std::uint16_t>& plain, std::uint32_t weight,
                    std::vector<Sum>& sums) {
    const Sum w = static_cast<Sum>(weight);
    for (std::size_t i = 0; i < sums.size(); ++i) {
        sums[i] += w * plain[i];
        plain[i] = 0;
    }
}

// Rows first, then columns: each destination row sums its source rows, weighted, into one row of
// column sums (Sum must hold sourceHeight * 255), which the columns' shares then reduce. The
// integer sum per destination value is the same as in any other order, so the result is exact.
template <class Sum>
void Resample(std::span<const std::uint8_t> source, const PixelBufferLayout& sourceRect,
              std::span<std::uint8_t> destination, const PixelBufferLayout& destinationRect,
              int channels) {
    const AxisPlan columns = PlanAxis(sourceRect.width, destinationRect.width);
    const AxisPlan rows = PlanAxis(sourceRect.height, destinationRect.height);
    const auto ch = static_cast<std::size_t>(channels);
    const std::uint64_t total = static_cast<std::uint64_t>(sourceRect.width) *
                                static_cast<std::uint64_t>(sourceRect.height);
    // A source row wholly inside a destination row weighs the destination's length in the plan.
    const auto fullWeight = static_cast<std::uint32_t>(destinationRect.height);
    const std::size_t rowValues = static_cast<std::size_t>(sourceRect.width) * ch;
    std::vector<Sum> columnSums(rowValues);
    std::vector<std::uint16_t> plain(rowValues);
    std::vector<std::uint64_t> pixel(ch);
    for (int y = 0; y < destinationRect.height; ++y) {
        std::fill(columnSums.begin(), columnSums.end(), Sum{0});
        int plainRows = 0;
        for (std::size_t k = rows.first[y]; k < rows.first[y + 1]; ++k) {
            const Share& share = rows.shares[k];
            const std::uint8_t* row =
                source.data() + static_cast<std::size_t>(share.source) * sourceRect.stride;
            if (share.weight != fullWeight) {
                AddWeightedRow(row, share.weight, columnSums);
                continue;
            }
            if (plainRows == kPlainRowsPerFlush) {
                FlushPlainRows(plain, fullWeight, columnSums);
                plainRows = 0;
            }
            AddRow(row, plain);
            ++plainRows;
        }
        if (plainRows > 0)
            FlushPlainRows(plain, fullWeight, columnSums);
        std::uint8_t* out =
            destination.data() + static_cast<std::size_t>(y) * destinationRect.stride;
        for (int x = 0; x < destinationRect.width; ++x) {
            std::fill(pixel.begin(), pixel.end(), 0);
            for (std::size_t k = columns.first[x]; k < columns.first[x + 1]; ++k) {
                const Share& share = columns.shares[k];
                const Sum* in = columnSums.data() + static_cast<std::size_t>(share.source) * ch;
                for (std::size_t c = 0; c < ch; ++c)
                    pixel[c] += static_cast<std::uint64_t>(share.weight) * in[c];
            }
            for (std::size_t c = 0; c < ch; ++c)
                out[static_cast<std::size_t>(x) * ch + c] =
                    static_cast<std::uint8_t>((pixel[c] + total / 2) / total);
        }
    }
}

} // namespace

void AreaAverageResample(std::span<const std::uint8_t> source, const PixelBufferLayout& sourceRect,
                         std::span<std::uint8_t> destination,
                         const PixelBufferLayout& destinationRect, int channels) {
    if (channels <= 0 || sourceRect.width <= 0 || sourceRect.height <= 0 ||
        destinationRect.width <= 0 || destinationRect.height <= 0)
        return;
    if (!Fits(source.size(), sourceRect, channels) ||
        !Fits(destination.size(), destinationRect, channels))
        return;
    // A column sum is at most sourceHeight * 255 (the row weights of one destination row add up
    // to sourceHeight), so 32 bits hold it for every picture the decoder accepts.
    constexpr std::uint64_t kRowsFor32Bits = UINT32_MAX / 255;
    if (static_cast<std::uint64_t>(sourceRect.height) <= kRowsFor32Bits)
        Resample<std::uint32_t>(source, sourceRect, destination, destinationRect, channels);
    else
        Resample<std::uint64_t>(source, sourceRect, destination, destinationRect, channels);
}

} // namespace quillmere
