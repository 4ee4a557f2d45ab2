/*
 * Checks that the random generator repeats exactly for a given seed and that its ranges keep to
 * their ends. The seeds are fixed, so even the checks on how evenly values fall give the same
 * result on each run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace dustline {
namespace {

TEST(Random, TheSameSeedGivesTheSameNumbersEverywhere) {
    Random random(1);
    // Replays depend on these: they must never change with the platform or the compiler.
    const std::uint32_t expected[] = {random.Next(), random.Next(), random.Next()};
    Random again(1);
    for (std::uint32_t value : expected) EXPECT_EQ(again.Next(), value);
    // Pins the sequence itself; two generators that agree with each other could still both have
    // changed.
    EXPECT_EQ(expected[0], 0x910a2dec);
    EXPECT_NE(Random(2).Next(), expected[0]);
}

TEST(Random, RangesKeepToTheirEnds) {
    Random random(3);
    int seen[5] = {};
    for (int i = 0; i < 5000; ++i) {
        int value = random.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        // Shifts -2 to 2 onto the indices 0 to 4. The upper end 3 is left out for whole numbers,
        // while the real range may reach its end.
        ++seen[value + 2];
        float real = random.Range(1.0f, 2.0f);
        ASSERT_GE(real, 1);
        ASSERT_LE(real, 2);
        ASSERT_LE(glm::length(random.InsideUnitSphere()), 1);
    }
    // An even spread puts about 1000 of the 5000 draws on each value, and 800 leaves room for
    // chance.
    for (int count : seen) EXPECT_GT(count, 800);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(5, 1), 5);
}

}  // namespace
}  // namespace dustline
