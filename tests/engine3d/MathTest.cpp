/*
 * These tests check the engine's small vector algebra and its 3-by-4 matrices, whose rotation
 * block sits in columns 0 to 2 and translation in column 3. Transform applies rotation and then
 * translation, and Rotate applies the block alone. The matrix tests pin the Euler order of
 * rotation(), the scale step of RotationTranslationScale, inverse (including in place and the
 * fatal singular case) and the order of products. The fastsqrt tests bound its relative error and
 * rebuild its lookup table from the rule the table follows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "FatalCatcher.h"
#include "engine3d/FastSqrt.h"
#include "engine3d/Matrix.h"
#include "engine3d/Vector.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Compares component by component with an absolute tolerance, 1e-6 unless the caller widens it.
void ExpectNear(const vector& v, const vector& want, float eps = 1e-6f) {
    EXPECT_NEAR(v.x, want.x, eps);
    EXPECT_NEAR(v.y, want.y, eps);
    EXPECT_NEAR(v.z, want.z, eps);
}

TEST(Vector, ProductsAndSmallOperations) {
    const vector a(1, 2, 3), b(4, -5, 6);
    EXPECT_FLOAT_EQ(dot(a, b), 4 - 10 + 18);
    ExpectNear(cross(vector(1, 0, 0), vector(0, 1, 0)), vector(0, 0, 1));
    // (2·6 − 3·(−5), 3·4 − 1·6, 1·(−5) − 2·4) = (27, 6, −13).
    ExpectNear(cross(a, b), vector(2 * 6 - 3 * -5, 3 * 4 - 1 * 6, 1 * -5 - 2 * 4));
    ExpectNear(-a, vector(-1, -2, -3));
    ExpectNear(a - b, vector(-3, 7, -3));
    ExpectNear(a * 2.0f, vector(2, 4, 6));
    // QuarterTurn maps (x, y, z) to (x, −z, y): (1, 2, 3) becomes (1, −3, 2).
    ExpectNear(a.QuarterTurn(), vector(1, -3, 2));
    vector s;
    SetVector(s, 7, 8, 9);
    ExpectNear(s, vector(7, 8, 9));
}

// Both forms change the vector in place and also return the result. The zero vector stays zero
// whatever length is asked. With a length the vector is scaled to it: (−3, 0, −4) has length 5, so
// length 10 doubles it.
TEST(Vector, NormalizeScalesInPlaceAndGuardsTheZeroVector) {
    struct {
        vector in;
        float length;  // 0: unit
        vector want;
    } cases[] = {
        {{3, 0, 4}, 0, {0.6f, 0, 0.8f}},
        {{0, 0, 0}, 0, {0, 0, 0}},
        {{0, 0, 0}, 5, {0, 0, 0}},
        {{0, 2, 0}, 5, {0, 5, 0}},
        {{-3, 0, -4}, 10, {-6, 0, -8}},
    };
    for (const auto& c : cases) {
        vector v = c.in;
        // A length of 0 in the table selects the one-argument form.
        const vector r = c.length == 0 ? v.normalize() : v.normalize(c.length);
        ExpectNear(v, c.want);
        ExpectNear(r, c.want);
    }
}

TEST(Vector, PrintFormat) {
    testing::internal::CaptureStdout();
    vector(1, -2, 0.5f).Print();
    // The z field has no space before its value, unlike x and y.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "x: 1.000000   y: -2.000000   z:0.500000\n");
}

// Each angle component turns about its own axis, applied z first, then x, then y. The last case
// sends (1, 0, 0) to (0, 1, 0), then (0, 0, 1), then back to (1, 0, 0).
TEST(Matrix, RotationTurnsAboutZThenXThenY) {
    struct {
        vector angles, in, want;
    } cases[] = {
        {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
        {{0, 0, kPi / 2}, {1, 0, 0}, {0, 1, 0}},
        {{kPi / 2, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, kPi / 2, 0}, {0, 0, 1}, {1, 0, 0}},
        // z first, then x: (1, 0, 0) -> (0, 1, 0) -> (0, 0, 1)
        {{kPi / 2, 0, kPi / 2}, {1, 0, 0}, {0, 0, 1}},
        // then y: (0, 0, 1) -> (1, 0, 0)
        {{kPi / 2, kPi / 2, kPi / 2}, {1, 0, 0}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        // The rotation block starts at zero and the translation at (7, 8, 9). This shows
        // rotation() rewrites the block in full and keeps column 3.
        matrix m(0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0, 9);
        rotation(m, c.angles);
        ExpectNear(m.Rotate(c.in), c.want, 1e-6f);
        ExpectNear(m.Translation(), vector(7, 8, 9));  // left untouched
    }
}

TEST(Matrix, ObjectTransformScalesAlongTheParentAxesAfterTheRotation) {
    matrix m, n;
    RotationTranslationScale(m, vector(0, 0, kPi / 2), vector(10, 20, 30), vector(2, 1, 1), n);
    // (1, 0, 0) turns to (0, 1, 0), which has no extent along the parent's x: the scale of 2
    // leaves it.
    ExpectNear(m.Transform(vector(1, 0, 0)), vector(10, 21, 30), 1e-5f);
    // (0, 1, 0) turns to (−1, 0, 0), is scaled by 2 along the parent x to (−2, 0, 0), then moved
    // by (10, 20, 30).
    ExpectNear(m.Transform(vector(0, 1, 0)), vector(8, 20, 30), 1e-5f);
    // The normal matrix: the same rotation, unscaled, without translation.
    ExpectNear(n.Transform(vector(0, 1, 0)), vector(-1, 0, 0), 1e-6f);
    ExpectNear(n.Translation(), vector(0, 0, 0));
}

TEST(Matrix, InverseUndoesTheTransform) {
    // A pure translation by (1, 2, 3), whose inverse is the opposite translation with an identity
    // block.
    matrix t(1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3), inv;
    t.inverse(inv);
    ExpectNear(inv.Translation(), vector(-1, -2, -3));
    ExpectNear(inv.Rotate(vector(1, 2, 3)), vector(1, 2, 3));

    matrix m;
    RotationTranslationScale(m, vector(0.3f, -1.2f, 2.0f), vector(4, -5, 6), vector(2, 0.5f, 3));
    m.inverse(inv);
    // The product must be the identity, translation column included, to within 1e-5.
    const matrix id = inv * m;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.m[r][c], (r == c) ? 1.0f : 0.0f, 1e-5f) << r << c;
    }
    // The output may alias the input and still gives the same result as the separate copy.
    m.inverse(m);  // in place
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(m.m[r][c], inv.m[r][c]);
    }
}

TEST(Matrix, SingularInverseIsFatal) {
    // The second rotation row is all zero.
    matrix zeroRow(1, 2, 3, 4, 0, 0, 0, 5, 7, 8, 9, 6), out;
    EXPECT_FATAL(zeroRow.inverse(out), "matrice non inversable");
    matrix flat;
    // A y scale of 0 flattens the matrix, whatever the rotation.
    RotationTranslationScale(flat, vector(0.5f, 0.5f, 0.5f), vector(), vector(1, 0, 1));
    EXPECT_FATAL(flat.inverse(out), "matrice non inversable");
}

TEST(Matrix, ProductAppliesTheRightFactorFirst) {
    matrix a, b;
    RotationTranslationScale(a, vector(0, 0, kPi / 2), vector(1, 0, 0), vector(1, 1, 1));
    RotationTranslationScale(b, vector(0, 0, 0), vector(0, 0, 5), vector(2, 2, 2));
    const vector p(1, 1, 1);
    // The product transforms a point as b does first and then a.
    ExpectNear((a * b).Transform(p), a.Transform(b.Transform(p)), 1e-5f);
}

TEST(Matrix, PrintFormat) {
    testing::internal::CaptureStdout();
    matrix(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12).Print();
    // Two spaces between rotation values, four before the translation, and an empty line after the
    // matrix.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "1.000000  2.000000  3.000000    4.000000\n"
              "5.000000  6.000000  7.000000    8.000000\n"
              "9.000000  10.000000  11.000000    12.000000\n\n");
}

TEST(FastSqrt, ExactAtPowersOfFourAndCloseElsewhere) {
    EXPECT_EQ(fastsqrt(4.0f), 2.0f);
    EXPECT_EQ(fastsqrt(1.0f), 1.0f);
    EXPECT_EQ(fastsqrt(0.25f), 0.5f);
    EXPECT_EQ(fastsqrt(16.0f), 4.0f);
    EXPECT_NEAR(fastsqrt(2.0f), 1.41421f, 1e-5f);
    // Values from 0.001 up to 1e6, each step multiplying by 1.37, must keep a relative error under
    // 1/128.
    for (float v = 0.001f; v < 1e6f; v *= 1.37f) EXPECT_NEAR(fastsqrt(v) / std::sqrt(v), 1.0f, 1.0f / 128) << v;
}

// Each entry holds the mantissa of the float square root of the value it stands for.
TEST(FastSqrt, TableFollowsItsRule) {
    for (int i = 0; i < 256; ++i) {
        // Index bit 7 chooses the range: entries 0 to 127 cover values in [2, 4) and 128 to 255
        // cover [1, 2). The low 7 bits give the value in steps of 1/128. Example: i = 128 stands
        // for 1.0, whose root has mantissa 0.
        const float v = (1.0f + float(i & 127) / 128.0f) * ((i & 128) ? 1.0f : 2.0f);
        uint32_t bits;
        const float root = std::sqrt(v);
        std::memcpy(&bits, &root, 4);
        // Only the 23 mantissa bits are compared, so sign and exponent do not enter the table.
        EXPECT_EQ(kFastSqrtTable[static_cast<size_t>(i)], bits & 0x7FFFFF) << i;
    }
}

}  // namespace
