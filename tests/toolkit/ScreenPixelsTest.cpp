// The primary screen's size for a program without a window, against the null display platform on
// Qt's offscreen platform: the size is the platform's primary output's, which on Wayland is the
// one the desktop names and need not be the toolkit's first screen.
#include "toolkit/display/ScreenPixels.h"
#include "toolkit/display/NullDisplayPlatform.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

using namespace quillmere;

namespace {

struct OutputsCase {
    const char* name;
    std::vector<QRect> outputs;
    std::size_t primary;
    std::optional<QSize> pixels;
};

void PrintTo(const OutputsCase& c, std::ostream* out) {
    *out << c.name;
}

class PrimaryPixels : public testing::TestWithParam<OutputsCase> {};

TEST_P(PrimaryPixels, AreThePlatformsPrimaryOutputs) {
    std::string problem;
    // The first call makes the application object, and with it the null platform.
    ASSERT_TRUE(PrimaryScreenPixels(problem)) << problem;
    NullDisplayPlatform* null = NullDisplay();
    ASSERT_NE(null, nullptr);
    const OutputsCase& c = GetParam();
    null->SetOutputs(c.outputs, c.primary);
    problem.clear();
    EXPECT_EQ(PrimaryScreenPixels(problem), c.pixels);
    EXPECT_EQ(problem.empty(), c.pixels.has_value()) << problem;
}

// The toolkit's own offscreen screen is 800x600: none of these outputs is its size.
INSTANTIATE_TEST_SUITE_P(
    Outputs, PrimaryPixels,
    testing::Values(OutputsCase{"PrimarySecond",
                                {QRect(0, 0, 640, 480), QRect(640, 0, 1920, 1080)},
                                1,
                                QSize(1920, 1080)},
                    OutputsCase{"PrimaryFirst",
                                {QRect(0, 0, 1024, 768), QRect(1024, 0, 1920, 1080)},
                                0,
                                QSize(1024, 768)},
                    OutputsCase{"None", {}, 0, std::nullopt}),
    [](const testing::TestParamInfo<OutputsCase>& param) { return param.param.name; });

} // namespace
