// Vectors, colours, rectangles and the rounding that the whole game shares.
#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

namespace mv {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec2i = glm::ivec2;

inline constexpr float PI = 3.14159265358979f;

// Red, green, blue and alpha, each 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {}; }
    static constexpr Color Rgb(unsigned rgb) {
        return {float(rgb >> 16 & 255) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255, 1};
    }
    // Reads RRGGBB or RRGGBBAA, with or without a leading '#'.
    static std::optional<Color> FromHex(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    static Rect Around(Vec2 centre, Vec2 size) { return {centre - size / 2.f, centre + size / 2.f}; }
    Vec2 Size() const { return max - min; }
    Vec2 Centre() const { return (min + max) / 2.f; }
    float Area() const { return Size().x * Size().y; }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Contains(const Rect& o) const {
        return min.x <= o.min.x && min.y <= o.min.y && o.max.x <= max.x && o.max.y <= max.y;
    }
    bool Overlaps(const Rect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    Rect Intersection(const Rect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
    Rect Union(const Rect& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    bool operator==(const Rect&) const = default;
};

// A 2D placement: two axes and an origin.
struct Transform {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{0, 0};

    static Transform From(Vec2 position, float degrees, Vec2 scale);
    Vec2 Apply(Vec2 p) const { return {origin.x + x.x * p.x + y.x * p.y, origin.y + x.y * p.x + y.y * p.y}; }
    // The smallest upright rectangle around the placed one.
    Rect Apply(const Rect& rect) const;
    // None when the placement is flattened to a line or a point.
    std::optional<Vec2> Unapply(Vec2 point) const;
    Transform operator*(const Transform& child) const;
};

// Halves go to the even neighbour.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);
float Clamp01(float value);
// These clamp `t` to 0..1.
float Lerp(float from, float to, float t);
Vec2 Lerp(Vec2 from, Vec2 to, float t);
Color Lerp(Color from, Color to, float t);
// Angles are degrees, anticlockwise from the positive x axis.
float AngleOf(Vec2 direction);
Vec2 DirectionAt(float degrees);
Vec2 Rotated(Vec2 vector, float degrees);

}  // namespace mv
