/*
 * The easing curves are checked against a table of known values, at and just inside their ends,
 * and through their names. Apart from the table test, the loops over curves cast the integers
 * below kEaseCount to Ease, so they rely on the enumerators running without gaps from zero.
 */
#include "engine/tween/easing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

// InOutElastic has to stay the last enumerator. One added before it raises the count and is picked
// up by the loops, while one added after it would be left out of them.
constexpr int kEaseCount = static_cast<int>(Ease::InOutElastic) + 1;

struct KnownValues {
    Ease ease;
    std::array<float, 3> at; // at t = 0.25, 0.5, 0.75
};

// Worked out from the closed-form equations (back 1.70158, in-out back 1.70158 * 1.525, elastic period
// 0.3, in-out elastic 0.45, bounce 7.5625 / 2.75).
const KnownValues kKnown[] = {
    {Ease::Linear, {0.25f, 0.5f, 0.75f}},
    {Ease::InQuad, {0.0625f, 0.25f, 0.5625f}},
    {Ease::OutQuad, {0.4375f, 0.75f, 0.9375f}},
    {Ease::InOutQuad, {0.125f, 0.5f, 0.875f}},
    {Ease::InCubic, {0.015625f, 0.125f, 0.421875f}},
    {Ease::OutCubic, {0.578125f, 0.875f, 0.984375f}},
    {Ease::InOutCubic, {0.0625f, 0.5f, 0.9375f}},
    {Ease::InQuart, {0.00390625f, 0.0625f, 0.3164062f}},
    {Ease::OutQuart, {0.6835938f, 0.9375f, 0.9960938f}},
    {Ease::InOutQuart, {0.03125f, 0.5f, 0.96875f}},
    {Ease::InSine, {0.07612047f, 0.2928932f, 0.6173166f}},
    {Ease::OutSine, {0.3826834f, 0.7071068f, 0.9238795f}},
    {Ease::InOutSine, {0.1464466f, 0.5f, 0.8535534f}},
    {Ease::InExpo, {0.005524272f, 0.03125f, 0.1767767f}},
    {Ease::OutExpo, {0.8232233f, 0.96875f, 0.9944757f}},
    {Ease::InOutExpo, {0.015625f, 0.5f, 0.984375f}},
    {Ease::InCirc, {0.03175416f, 0.1339746f, 0.3385622f}},
    {Ease::OutCirc, {0.6614378f, 0.8660254f, 0.9682458f}},
    {Ease::InOutCirc, {0.0669873f, 0.5f, 0.9330127f}},
    {Ease::InBack, {-0.06413656f, -0.0876975f, 0.1825903f}},
    {Ease::OutBack, {0.8174097f, 1.087697f, 1.064137f}},
    {Ease::InOutBack, {-0.09968184f, 0.5f, 1.099682f}},
    {Ease::InBounce, {0.02734375f, 0.234375f, 0.5273438f}},
    {Ease::OutBounce, {0.4726562f, 0.765625f, 0.9726562f}},
    {Ease::InOutBounce, {0.1171875f, 0.5f, 0.8828125f}},
    {Ease::InElastic, {-0.005524272f, -0.015625f, 0.08838835f}},
    {Ease::OutElastic, {0.9116117f, 1.015625f, 1.005524f}},
    {Ease::InOutElastic, {0.01196944f, 0.5f, 0.9880306f}},
};

TEST(Easing, MatchesTheClosedFormsAtQuarterPoints) {
    // A new curve without a table row stops the test here. Only the counts are compared, so each
    // row must name a different curve; row order is free because a row carries its own Ease.
    ASSERT_EQ(std::size(kKnown), static_cast<std::size_t>(kEaseCount));
    const float ts[] = {0.25f, 0.5f, 0.75f};
    for (const auto& known : kKnown) {
        for (int i = 0; i < 3; ++i) {
            // The tolerance covers table values rounded to about seven digits. Results outside 0
            // to 1 are right for the back and elastic curves: InBack at 0.25 is 0.0625 * (2.70158
            // * 0.25 - 1.70158), about -0.0641.
            EXPECT_NEAR(evaluate(known.ease, ts[i]), known.at[i], 2e-6f)
                << easeName(known.ease) << " at " << ts[i];
        }
    }
}

TEST(Easing, EndpointsAreExactAndInputIsClamped) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(easeName(ease)));
        // The ends are compared exactly, which the bare formula does not give for every curve:
        // InExpo is 2^(10t - 10), so at 0 it would yield 2^-10, about 0.00098, instead of 0.
        EXPECT_EQ(evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(evaluate(ease, -3.0f), 0.0f);
        EXPECT_EQ(evaluate(ease, 7.0f), 1.0f);
        // NaN fails every ordered comparison and can slip through an ordinary clamp; it must count
        // as the start of the curve.
        EXPECT_EQ(evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

// A tween must not jump at its start or end (the expo curves keep their 2^-10 step).
TEST(Easing, CurvesAreContinuousAtTheEndpoints) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        // The tolerance has to clear the expo step of about 0.00098 and also the circular curves,
        // which are vertical at one end: OutCirc at 1e-6 is already about sqrt(2e-6), or 0.0014.
        EXPECT_NEAR(evaluate(ease, 1e-6f), 0.0f, 2e-3f) << easeName(ease);
        EXPECT_NEAR(evaluate(ease, 1.0f - 1e-6f), 1.0f, 2e-3f) << easeName(ease);
    }
}

TEST(Easing, NamesRoundTrip) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(easeFromName(easeName(ease)), ease);
    }
    // Two swapped names would still survive the round trip above, so a few spellings are pinned to
    // literals.
    EXPECT_EQ(easeName(Ease::InOutElastic), "InOutElastic");
    EXPECT_EQ(easeName(kDefaultEase), "OutQuad");
}

TEST(Easing, UnknownNamesAreRejected) {
    // Lookup must match the whole name exactly: a different case, a trailing space or a mere
    // prefix of real names such as "InOut" gives no value.
    for (const char* name : {"", "outquad", "OutQuad ", "Bogus", "InOut"}) {
        EXPECT_FALSE(easeFromName(name).has_value()) << '"' << name << '"';
    }
}

} // namespace
} // namespace engine
