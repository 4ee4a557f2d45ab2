/*
 * Checks that each easing curve starts at 0 and ends at 1, with a few curves sampled in between.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include "engine/core/Enums.h"

namespace dustline {
namespace {

TEST(Ease, EveryCurveRunsFromZeroToOne) {
    for (int i = 0; i < kEnumCount<Ease>; ++i) {
        auto ease = Ease(i);
        EXPECT_FLOAT_EQ(Eased(ease, 0), 0) << EnumName(ease);
        EXPECT_NEAR(Eased(ease, 1), 1, 1e-6f) << EnumName(ease);
        // Progress beyond 1 is clamped, though the result is not: OutBack may exceed 1 on its way.
        EXPECT_FLOAT_EQ(Eased(ease, 2), Eased(ease, 1)) << EnumName(ease);
    }
    EXPECT_GT(Eased(Ease::OutQuad, 0.5f), 0.5f);
    EXPECT_LT(Eased(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(Eased(Ease::OutBack, 0.8f), 1);  // overshoots before it settles
    EXPECT_FLOAT_EQ(Eased(Ease::Step, 0.99f), 0);
}

}  // namespace
}  // namespace dustline
