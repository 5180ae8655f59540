#pragma once
// matrix: an affine transform of twelve floats stored row by row, three rows of four
//   m00 m01 m02 tx
//   m10 m11 m12 ty
//   m20 m21 m22 tz
// acting on column vectors: p' = A p + t. There is no fourth row. Angles are radians.
//
// Beside each position matrix the engine keeps a normal matrix: the same rotation with a
// zero translation. Normals and directions go through the 3x3 part only (Rotate).

#include "engine3d/Vector.h"

class matrix {
public:
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};  // the identity

    constexpr matrix() = default;
    // Twelve floats in row order: m00, m01, m02, tx, m10, ..., tz.
    constexpr matrix(float m00, float m01, float m02, float tx, float m10, float m11, float m12, float ty,
                     float m20, float m21, float m22, float tz)
        : m{{m00, m01, m02, tx}, {m10, m11, m12, ty}, {m20, m21, m22, tz}} {}

    // A p + t
    constexpr vector Transform(const vector& p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    // A p
    constexpr vector Rotate(const vector& p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z, m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z};
    }
    // (tx, ty, tz)
    constexpr vector Translation() const { return {m[0][3], m[1][3], m[2][3]}; }

    // Determinant of the 3x3 part.
    float Determinant() const;

    // Writes the inverse of this affine transform into out and returns it. A 3x3
    // determinant of exactly 0 is the fatal error "matrice non inversable".
    matrix& inverse(matrix& out) const;

    // The three rows, "%f  %f  %f    %f\n" each, the last one followed by an empty line.
    void Print() const;
};

// Affine product a x b: the transform that applies b first, then a. The 3x3 parts multiply;
// the translation is a's 3x3 part times b's translation, plus a's translation.
matrix operator*(const matrix& a, const matrix& b);

// The rotation of the angles (ax, ay, az) into the nine linear entries of out: a point is
// turned about z by az, then about x by ax, then about y by ay (Ry Rx Rz). The translation
// column of out is left as it was.
void rotation(matrix& out, const vector& angles);

// The object transform: p -> S R p + t, R the rotation of the angles, S the scale along the
// parent's axes (row k of R times the scale's k-th component), t the translation.
void RotationTranslationScale(matrix& out, const vector& angles, const vector& translation, const vector& scale);
// The same, and the unscaled rotation R with a zero translation into normal.
void RotationTranslationScale(matrix& out, const vector& angles, const vector& translation, const vector& scale,
                              matrix& normal);
