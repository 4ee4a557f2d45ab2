#include "engine/core/Math.h"

#include <gtest/gtest.h>

namespace dustline {
namespace {

void ExpectVector(Vec3 actual, Vec3 expected) {
    EXPECT_LT(glm::length(actual - expected), 1e-4f) << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST(Math, EulerAnglesTurnLeftHandedAndApplyZThenXThenY) {
    ExpectVector(FromEuler({0, 90, 0}) * kForward, kRight);  // yaw to the right
    ExpectVector(FromEuler({90, 0, 0}) * kForward, -kUp);    // pitch the nose down
    ExpectVector(FromEuler({0, 0, 90}) * kRight, kUp);       // roll to the left
    // x before y: the nose goes down first, and a yaw leaves it there.
    ExpectVector(FromEuler({90, 90, 0}) * kForward, -kUp);
    // z before x: the right side rolls up first, then tips forward.
    ExpectVector(FromEuler({90, 0, 90}) * kRight, kForward);
}

TEST(Math, EulerAnglesReadBackFromZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{10, 200, 300}, {10, 200, 300}},
        {{0, -90, 0}, {0, 270, 0}},
        {{45, 720.5f, -1}, {45, 0.5f, 359}},
        {{100, 0, 0}, {80, 180, 180}},  // past the vertical, the same turn reads the other way round
    };
    for (const Case& c : cases) ExpectVector(ToEuler(FromEuler(c.in)), c.out);

    // Straight up or down, y and z are one turn: the angles differ, the rotation does not.
    for (Vec3 in : {Vec3(90, 40, 10), Vec3(-90, 15, 70)}) {
        Vec3 out = ToEuler(FromEuler(in));
        for (float angle : {out.x, out.y, out.z}) {
            EXPECT_GE(angle, 0);
            EXPECT_LT(angle, 360);
        }
        for (Vec3 axis : {kRight, kUp, kForward}) ExpectVector(FromEuler(out) * axis, FromEuler(in) * axis);
    }
}

TEST(Math, LookRotationFacesTheDirectionWithUpOnTop) {
    Quat look = LookRotation(Vec3(1, 0, 1), kUp);
    ExpectVector(look * kForward, glm::normalize(Vec3(1, 0, 1)));
    ExpectVector(look * kUp, kUp);
    ExpectVector(ToEuler(look), Vec3(0, 45, 0));
    ExpectVector(LookRotation(kUp, kUp) * kForward, kUp);  // up along the view still gives a rotation
    ExpectVector(LookRotation(Vec3(0), kUp) * kForward, kForward);
}

TEST(Math, AnglesWrapTheShortWay) {
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(DeltaAngle(180, 0), 180);
    EXPECT_FLOAT_EQ(DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(Repeat(720, 360), 0);
    EXPECT_FLOAT_EQ(PingPong(1.5f, 1), 0.5f);
    EXPECT_FLOAT_EQ(AngleBetween(kForward, -kForward), 180);
    EXPECT_FLOAT_EQ(AngleBetween(kForward, Vec3(0)), 0);
}

TEST(Math, InterpolationClampsUnlessUnclamped) {
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, 2), 10);
    EXPECT_FLOAT_EQ(LerpUnclamped(0.0f, 10.0f, 2), 20);
    EXPECT_FLOAT_EQ(InverseLerp(10, 20, 25), 1);
    EXPECT_FLOAT_EQ(InverseLerp(5, 5, 5), 0);
    EXPECT_FLOAT_EQ(SmoothStep(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(MoveTowards(1, 5, 10), 5);
    ExpectVector(MoveTowards(Vec3(0), Vec3(10, 0, 0), 3), Vec3(3, 0, 0));
}

TEST(Math, MatricesKnowMirroringAndBoundsFollowThem) {
    Mat4 mirrored = ComposeMatrix({1, 2, 3}, FromEuler({0, 90, 0}), {-1, 1, 1});
    EXPECT_TRUE(IsMirrored(mirrored));
    EXPECT_FALSE(IsMirrored(ComposeMatrix({1, 2, 3}, FromEuler({30, 60, 90}), Vec3(2))));
    ExpectVector(TransformPoint(Inverse(mirrored), TransformPoint(mirrored, {4, 5, 6})), {4, 5, 6});

    Bounds box;
    EXPECT_TRUE(box.Empty());
    box.Add(Vec3(-1));
    box.Add(Vec3(1));
    Bounds turned = box.Transformed(ComposeMatrix({10, 0, 0}, FromEuler({0, 45, 0})));
    ExpectVector(turned.Center(), {10, 0, 0});
    EXPECT_NEAR(turned.Size().x, 2 * std::sqrt(2.0f), 1e-4f);
    EXPECT_FALSE(box.Overlaps(turned));
    EXPECT_FALSE(box.Overlaps(Bounds()));
}

TEST(Math, PerlinNoiseIsSmoothAndNearZeroToOne) {
    float low = 1, high = 0;
    for (int i = 0; i < 1000; ++i) {
        float x = float(i) * 0.173f, y = float(i) * 0.071f;
        float value = PerlinNoise(x, y);
        low = std::min(low, value);
        high = std::max(high, value);
        EXPECT_LT(std::abs(PerlinNoise(x + 0.001f, y) - value), 0.01f);
    }
    EXPECT_GT(low, -0.1f);
    EXPECT_LT(high, 1.1f);
    EXPECT_GT(high - low, 0.4f);  // not flat
}

}  // namespace
}  // namespace dustline
