#include "dialog/AreaAverage.h"

#include <algorithm>
#include <vector>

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

bool Fits(std::size_t bufferSize, const PixelRect& rect, int channels) {
    const std::size_t rowBytes = static_cast<std::size_t>(rect.width) * channels;
    if (rect.stride < rowBytes)
        return false;
    return bufferSize >= (static_cast<std::size_t>(rect.height) - 1) * rect.stride + rowBytes;
}

// The horizontal pass of one source row: per destination column and channel, the weighted sum.
void ReduceRow(const std::uint8_t* row, const AxisPlan& columns, int channels,
               std::vector<std::uint64_t>& sums) {
    const std::size_t width = columns.first.size() - 1;
    for (std::size_t x = 0; x < width; ++x) {
        for (int c = 0; c < channels; ++c) {
            std::uint64_t sum = 0;
            for (std::size_t k = columns.first[x]; k < columns.first[x + 1]; ++k) {
                const Share& share = columns.shares[k];
                sum += static_cast<std::uint64_t>(share.weight) *
                       row[static_cast<std::size_t>(share.source) * channels + c];
            }
            sums[x * channels + c] = sum;
        }
    }
}

} // namespace

void AreaAverageResample(std::span<const std::uint8_t> source, const PixelRect& sourceRect,
                         std::span<std::uint8_t> destination, const PixelRect& destinationRect,
                         int channels) {
    if (channels <= 0 || sourceRect.width <= 0 || sourceRect.height <= 0 ||
        destinationRect.width <= 0 || destinationRect.height <= 0)
        return;
    if (!Fits(source.size(), sourceRect, channels) ||
        !Fits(destination.size(), destinationRect, channels))
        return;

    const AxisPlan columns = PlanAxis(sourceRect.width, destinationRect.width);
    const AxisPlan rows = PlanAxis(sourceRect.height, destinationRect.height);
    const std::size_t rowValues = static_cast<std::size_t>(destinationRect.width) * channels;
    const std::uint64_t total = static_cast<std::uint64_t>(sourceRect.width) *
                                static_cast<std::uint64_t>(sourceRect.height);

    // Neighbouring destination rows share their border source row (and many rows share one when
    // enlarging), so the last reduced row is kept.
    std::vector<std::uint64_t> reduced(rowValues);
    int reducedRow = -1;
    std::vector<std::uint64_t> accumulated(rowValues);
    for (int y = 0; y < destinationRect.height; ++y) {
        std::fill(accumulated.begin(), accumulated.end(), 0);
        for (std::size_t k = rows.first[y]; k < rows.first[y + 1]; ++k) {
            const Share& share = rows.shares[k];
            if (share.source != reducedRow) {
                ReduceRow(source.data() +
                              static_cast<std::size_t>(share.source) * sourceRect.stride,
                          columns, channels, reduced);
                reducedRow = share.source;
            }
            for (std::size_t i = 0; i < rowValues; ++i)
                accumulated[i] += reduced[i] * share.weight;
        }
        std::uint8_t* out =
            destination.data() + static_cast<std::size_t>(y) * destinationRect.stride;
        for (std::size_t i = 0; i < rowValues; ++i)
            out[i] = static_cast<std::uint8_t>((accumulated[i] + total / 2) / total);
    }
}
