/*
 * Implements the affine matrix operations: the determinant and inverse with translation, printing,
 * composition, and the builders that turn angles, scale and translation into an object matrix and,
 * optionally, the matching unscaled normal matrix.
 */
#include "engine3d/Matrix.h"

#include <cmath>
#include <cstdio>

#include "shell/Error.h"

float matrix::Determinant() const {
    // Cofactor expansion along the first row.
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

matrix& matrix::inverse(matrix& out) const {
    const float d = Determinant();
    // Only an exact zero is refused; a nearly singular matrix still gives very large entries.
    if (d == 0.0f) Error("matrice non inversable");
    const float inv = 1.0f / d;
    // The result is built in a local and copied last, so out may be this same matrix.
    matrix r;
    // The adjugate (transposed cofactors) over the determinant.
    r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
    r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
    r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
    r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * inv;
    r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
    r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
    r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
    r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
    r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
    // Translation: -(A^-1 t), so that the inverse composed with this is the identity.
    const vector t = r.Rotate(Translation());
    r.m[0][3] = -t.x;
    r.m[1][3] = -t.y;
    r.m[2][3] = -t.z;
    out = r;
    return out;
}

void matrix::Print() const {
    for (int r = 0; r < 3; ++r) {
        std::printf(r < 2 ? "%f  %f  %f    %f\n" : "%f  %f  %f    %f\n\n", m[r][0], m[r][1], m[r][2], m[r][3]);
    }
}

matrix operator*(const matrix& a, const matrix& b) {
    matrix c;
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k) {
            c.m[r][k] = a.m[r][0] * b.m[0][k] + a.m[r][1] * b.m[1][k] + a.m[r][2] * b.m[2][k];
        }
        c.m[r][3] = a.m[r][0] * b.m[0][3] + a.m[r][1] * b.m[1][3] + a.m[r][2] * b.m[2][3] + a.m[r][3];
    }
    return c;
}

void rotation(matrix& out, const vector& angles) {
    const float ca = std::cos(angles.x), sa = std::sin(angles.x);
    // The y angle enters negated. With all angles 0 every sine is 0, and the nine entries form the
    // identity.
    const float cb = std::cos(-angles.y), sb = std::sin(-angles.y);
    const float cc = std::cos(angles.z), sc = std::sin(angles.z);
    out.m[0][0] = cc * cb - sc * sb * sa;
    out.m[0][1] = -sc * cb - cc * sb * sa;
    out.m[0][2] = -sb * ca;
    out.m[1][0] = sc * ca;
    out.m[1][1] = cc * ca;
    out.m[1][2] = -sa;
    out.m[2][0] = sc * cb * sa + cc * sb;
    out.m[2][1] = cc * cb * sa - sc * sb;
    out.m[2][2] = cb * ca;
}

void RotationTranslationScale(matrix& out, const vector& angles, const vector& translation, const vector& scale) {
    rotation(out, angles);
    const float s[3] = {scale.x, scale.y, scale.z};
    for (int r = 0; r < 3; ++r) {
        // Row r is scaled by component r, so a scale of (2, 1, 1) doubles only the x of every
        // transformed point and leaves the translation alone.
        for (int k = 0; k < 3; ++k) out.m[r][k] *= s[r];
    }
    out.m[0][3] = translation.x;
    out.m[1][3] = translation.y;
    out.m[2][3] = translation.z;
}

void RotationTranslationScale(matrix& out, const vector& angles, const vector& translation, const vector& scale,
                              matrix& normal) {
    RotationTranslationScale(out, angles, translation, scale);
    rotation(normal, angles);
    // rotation leaves the translation column as it was, so the column is zeroed here explicitly.
    normal.m[0][3] = normal.m[1][3] = normal.m[2][3] = 0.0f;
}
