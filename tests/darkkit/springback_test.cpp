#include "darkkit/springback.h"

#include <gtest/gtest.h>

namespace {

struct StepCase {
    const char* name;
    int offset;
    int lowest;
    int expected;
};

class SpringBackStepTest : public ::testing::TestWithParam<StepCase> { };

TEST_P(SpringBackStepTest, OneTick)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(SpringBack::Step(c.offset, c.lowest), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Offsets, SpringBackStepTest,
    ::testing::Values(
        // Above the top: five sevenths per tick, whole once under 5.
        StepCase { "AboveShrinksByFiveSevenths", 70, -100, 50 }, StepCase { "AboveTruncates", 6, -100, 4 },
        StepCase { "AboveAtFiveStillShrinks", 5, -100, 3 }, StepCase { "AboveUnderFiveSnaps", 4, -100, 0 },
        StepCase { "AboveOneSnaps", 1, 0, 0 },
        // In range: untouched.
        StepCase { "TopStays", 0, -100, 0 }, StepCase { "MiddleStays", -50, -100, -50 },
        StepCase { "LowestStays", -100, -100, -100 },
        // Below the lowest: a fifth of the distance per tick, whole once within 4.
        StepCase { "BelowMovesAFifth", -200, -100, -180 }, StepCase { "BelowFiveMovesOne", -105, -100, -104 },
        StepCase { "BelowFourSnaps", -104, -100, -100 }, StepCase { "BelowOneSnaps", -101, -100, -100 },
        // Content that fits has its lowest offset at 0.
        StepCase { "FittingContentReturnsToTop", -10, 0, -8 }),
    [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// Integer steps could stall a pixel short or overshoot; every start must
// arrive exactly, moving the same way each tick.
TEST(SpringBackTest, EveryOvershootSettlesWithoutStallingOrOvershooting)
{
    const int lowest = -300;
    for (int start : { 1, 4, 5, 6, 9, 50, 700, -301, -304, -305, -309, -350, -2000 }) {
        int offset = start;
        int ticks = 0;
        while (!SpringBack::InRange(offset, lowest) && ticks < 100) {
            const int next = SpringBack::Step(offset, lowest);
            if (start > 0)
                EXPECT_LT(next, offset) << "start " << start;
            else
                EXPECT_GT(next, offset) << "start " << start;
            offset = next;
            ++ticks;
        }
        EXPECT_EQ(offset, start > 0 ? 0 : lowest) << "start " << start;
        EXPECT_LT(ticks, 100) << "start " << start;
    }
}

TEST(SpringBackTest, LowestAndClamp)
{
    EXPECT_EQ(SpringBack::Lowest(100, 400), -300);
    EXPECT_EQ(SpringBack::Lowest(100, 60), 0);
    EXPECT_EQ(SpringBack::Clamp(20, -300), 0);
    EXPECT_EQ(SpringBack::Clamp(-400, -300), -300);
    EXPECT_EQ(SpringBack::Clamp(-120, -300), -120);
}

struct ThumbCase {
    const char* name;
    int offset;
    int thumbTop;
};

class SpringBackThumbTest : public ::testing::TestWithParam<ThumbCase> {
protected:
    // A 100-px track showing 100 of 400 px: the thumb is 25 long and
    // travels 75 px while the content travels 300.
    static constexpr int kTrack = 100;
    static constexpr int kContent = 400;
    static constexpr int kMin = 12;
};

TEST_P(SpringBackThumbTest, PositionFollowsOffset)
{
    const ThumbCase& c = GetParam();
    EXPECT_EQ(SpringBack::ThumbLength(kTrack, kTrack, kContent, kMin), 25);
    EXPECT_EQ(SpringBack::ThumbTop(c.offset, kTrack, kTrack, kContent, kMin), c.thumbTop);
}

INSTANTIATE_TEST_SUITE_P(Offsets, SpringBackThumbTest,
    ::testing::Values(ThumbCase { "Top", 0, 0 }, ThumbCase { "Middle", -150, 38 }, ThumbCase { "End", -300, 75 },
        // An overshooting drag keeps the thumb inside its track.
        ThumbCase { "AboveTop", 40, 0 }, ThumbCase { "BelowEnd", -360, 75 }),
    [](const ::testing::TestParamInfo<ThumbCase>& info) { return info.param.name; });

TEST(SpringBackTest, ThumbTopMapsBackToOffsetAndClamps)
{
    EXPECT_EQ(SpringBack::OffsetForThumbTop(0, 100, 100, 400, 12), 0);
    EXPECT_EQ(SpringBack::OffsetForThumbTop(75, 100, 100, 400, 12), -300);
    EXPECT_EQ(SpringBack::OffsetForThumbTop(30, 100, 100, 400, 12), -120);
    EXPECT_EQ(SpringBack::OffsetForThumbTop(-20, 100, 100, 400, 12), 0);
    EXPECT_EQ(SpringBack::OffsetForThumbTop(500, 100, 100, 400, 12), -300);
}

TEST(SpringBackTest, ThumbLengthLimits)
{
    // Long content would make a sliver; the minimum keeps it grabbable.
    EXPECT_EQ(SpringBack::ThumbLength(100, 100, 10000, 12), 12);
    // Content that fits fills the track and cannot move the content.
    EXPECT_EQ(SpringBack::ThumbLength(100, 100, 80, 12), 100);
    EXPECT_EQ(SpringBack::OffsetForThumbTop(50, 100, 100, 80, 12), 0);
}

} // namespace
