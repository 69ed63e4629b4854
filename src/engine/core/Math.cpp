/*
 * Parses hex colours, builds, combines and inverts 2D placements, and does the shared rounding,
 * blending and angle arithmetic. A placement maps a point by adding its axes, weighted by the
 * point's coordinates, to its origin; the product and the inverse follow from that.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace mv {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    unsigned value = 0;
    const char* last = text.data() + text.size();
    // Parsing stops at the first character that is no hex digit, so "12x456" ends early and is
    // refused.
    if (std::from_chars(text.data(), last, value, 16).ptr != last) return std::nullopt;
    if (text.size() == 6) return Rgb(value);
    // The lowest byte is alpha: FF000080 gives red with alpha 128 / 255, about 0.5.
    return Rgb(value >> 8).WithAlpha(static_cast<float>(value & 255) / 255);
}

Transform Transform::From(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const Vec2 right = DirectionAt(degrees);
    // The y axis is `right` turned a quarter anticlockwise: at 90 degrees, `right` is about (0, 1)
    // and y about (-1, 0).
    return {right * scale.x, Vec2(-right.y, right.x) * scale.y, position};
}

Rect Transform::Apply(const Rect& rect) const {
    const float halfWidth = (rect.max.x - rect.min.x) / 2;
    const float halfHeight = (rect.max.y - rect.min.y) / 2;
    const Vec2 centre = Apply(Vec2(rect.min.x + halfWidth, rect.min.y + halfHeight));
    // Absolute values keep the reach positive for mirrored or turned axes. A 4 by 2 rectangle
    // turned by 90 degrees reaches 1 in x and 2 in y from its centre.
    const float reachX = std::abs(x.x * halfWidth) + std::abs(y.x * halfHeight);
    const float reachY = std::abs(x.y * halfWidth) + std::abs(y.y * halfHeight);
    return {{centre.x - reachX, centre.y - reachY}, {centre.x + reachX, centre.y + reachY}};
}

std::optional<Vec2> Transform::Unapply(Vec2 point) const {
    const float determinant = x.x * y.y - x.y * y.x;
    if (determinant == 0) return std::nullopt;
    const Vec2 offset = point - origin;
    // Cramer's rule, solving the offset for its weights along the two axes.
    return Vec2(offset.x * y.y - offset.y * y.x, offset.y * x.x - offset.x * x.y) / determinant;
}

Transform Transform::operator*(const Transform& child) const {
    // The child is applied first: its axes are mapped as directions, without the parent's origin,
    // and its origin as a point.
    return {{x.x * child.x.x + y.x * child.x.y, x.y * child.x.x + y.y * child.x.y},
            {x.x * child.y.x + y.x * child.y.y, x.y * child.y.x + y.y * child.y.y},
            Apply(child.origin)};
}

int RoundToInt(float value) { return static_cast<int>(std::lrint(value)); }
int FloorToInt(float value) { return RoundToInt(std::floor(value)); }
int CeilToInt(float value) { return RoundToInt(std::ceil(value)); }
float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }
float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
Vec2 Lerp(Vec2 from, Vec2 to, float t) { return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)}; }

Color Lerp(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

float AngleOf(Vec2 direction) { return glm::degrees(std::atan2(direction.y, direction.x)); }

Vec2 DirectionAt(float degrees) {
    const float radians = glm::radians(degrees);
    return {std::cos(radians), std::sin(radians)};
}

Vec2 Rotated(Vec2 vector, float degrees) { return Transform::From({0, 0}, degrees, {1, 1}).Apply(vector); }

}  // namespace mv
