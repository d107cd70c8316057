/*
 * Small value types for interface geometry and colour, with the arithmetic the engine needs on
 * them. They hold plain floats and check no ranges. Rect works in a space with y up, and Affine2D
 * carries points between such spaces: transforms are chained with the product, used with Apply and
 * undone with Inverse.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

// A float's bits, for hashing and exact comparison (memcpy rather than std::bit_cast, which the
// browser toolchain's C++ library lacks).
inline uint32_t FloatBits(float v) {
    uint32_t bits = 0;
    // 0.0f and -0.0f give different bits although == calls them equal, while a NaN matches another
    // with the same bits.
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 Scale(Vector2 o) const { return {x * o.x, y * o.y}; }
    // Compares exactly, without a tolerance: results of different roundings differ, and a NaN is
    // unequal even to itself.
    constexpr bool operator==(const Vector2&) const = default;
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
};

// RGBA with components from 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

struct Rect {
    float x = 0.0f;  // left
    float y = 0.0f;  // bottom
    float width = 0.0f;
    float height = 0.0f;
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so a point on the border shared by two rectangles lies in
    // both. A negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

// A 2D affine transform: (x', y') = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Positive angles turn counter-clockwise with y up: 90 degrees takes (1, 0) to about (0, 1).
    static Affine2D RotateDegrees(float degrees) {
        const float r = degrees * 3.14159265358979323846f / 180.0f;
        const float cs = std::cos(r);
        const float sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // The right operand acts first, so order matters. Translate({10, 0}) * Scale(2, 2) takes (1,
    // 1) to (2, 2) and then to (12, 2); swapped, the result is (22, 2).
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2D Inverse() const {
        const float det = a * d - b * c;
        // A transform that flattens the plane, such as a scale of 0 on one axis, cannot be undone;
        // the default members make this result the identity.
        if (det == 0.0f) {
            return {};
        }
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The shift is undone after the inverse scale and rotation: for scale 2 and tx 10, ia is
        // 0.5 and the new tx is -5, so 12 goes back to 1.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

// t is not clamped: from 0 to 10, a t of 1.5 gives 15.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine
