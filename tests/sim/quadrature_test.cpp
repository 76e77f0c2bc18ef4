// The contact sequences of an encoder turned detent by detent.
#include "quadrature.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct TurnCase {
    const char* name;
    bool halfStep;
    /// The detents turned, + clockwise, - back.
    std::string turns;
    /// Every state passed through, A high bit.
    std::vector<int> states;

    friend void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }
};

class SimQuadrature : public testing::TestWithParam<TurnCase> { };

TEST_P(SimQuadrature, PassesThroughEachStateToTheNextDetent)
{
    const TurnCase& c = GetParam();
    CQuadratureEncoder encoder(c.halfStep);
    std::vector<int> states;
    for (const char turn : c.turns) {
        const std::vector<int> detent = encoder.Detent(turn == '+');
        states.insert(states.end(), detent.begin(), detent.end());
    }
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(encoder.State(), c.states.back());
}

INSTANTIATE_TEST_SUITE_P(Encoders, SimQuadrature,
    testing::Values(
        // A closes first clockwise: 11 01 00 10 11.
        TurnCase { "OneClickClockwise", false, "+", { 1, 0, 2, 3 } },
        TurnCase { "OneClickBack", false, "-", { 2, 0, 1, 3 } },
        TurnCase { "OneClickThereAndBack", false, "+-", { 1, 0, 2, 3, 2, 0, 1, 3 } },
        // Two clicks per pulse rest at 00 between.
        TurnCase { "TwoClicksClockwise", true, "++", { 1, 0, 2, 3 } },
        TurnCase { "TwoClicksBackFromHalfway", true, "+-", { 1, 0, 1, 3 } },
        TurnCase { "TwoClicksBack", true, "--", { 2, 0, 1, 3 } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
