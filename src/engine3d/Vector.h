#pragma once
// vector: a point or a direction of three single-precision floats. x grows to the right,
// y grows downward once projected on the screen, z grows away from the viewer.
// A plain value: no invariants, no heap.

class vector {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr vector() = default;
    constexpr vector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    // Scales this vector to length 1 (or to length L) and returns the result. A squared
    // length that is not positive (the zero vector) is taken as 0.1, so a zero vector stays
    // zero and nothing is divided by zero.
    vector normalize();
    vector normalize(float L);

    constexpr vector operator-() const { return {-x, -y, -z}; }
    constexpr vector operator-(const vector& b) const { return {x - b.x, y - b.y, z - b.z}; }
    constexpr vector operator+(const vector& b) const { return {x + b.x, y + b.y, z + b.z}; }
    constexpr vector operator*(float s) const { return {x * s, y * s, z * s}; }

    // The vector turned by a right angle about the x axis: (x, -z, y).
    constexpr vector QuarterTurn() const { return {x, -z, y}; }

    // Writes "x: %f   y: %f   z:%f\n" to standard output.
    void Print() const;
};

// The free-function form of the constructor.
inline void SetVector(vector& v, float x, float y, float z) { v = vector(x, y, z); }

constexpr float dot(const vector& a, const vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// a x b
constexpr vector cross(const vector& a, const vector& b) {
    return {a.y * b.z - b.y * a.z, b.x * a.z - a.x * b.z, b.y * a.x - a.y * b.x};
}
