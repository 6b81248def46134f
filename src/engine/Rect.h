#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

// An axis-aligned rectangle by its corner (x, y) and size. The min edges are inclusive and the
// max edges exclusive. Width and height may be negative; the min/max accessors then refer to
// x and x + width as they are, unless a method says it allows inversion.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // construction
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    [[nodiscard]] static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    void Set(float newX, float newY, float newWidth, float newHeight) {
        x = newX; y = newY; width = newWidth; height = newHeight;
    }

    static const Rect zero;

    // edges; setting a min edge keeps the max edge where it was
    [[nodiscard]] float get_xMin() const { return x; }
    void set_xMin(float value);
    [[nodiscard]] float get_xMax() const { return x + width; }
    void set_xMax(float value) { width = value - x; }
    [[nodiscard]] float get_yMin() const { return y; }
    void set_yMin(float value);
    [[nodiscard]] float get_yMax() const { return y + height; }
    void set_yMax(float value) { height = value - y; }
    [[nodiscard]] float get_width() const { return width; }
    void set_width(float value) { width = value; }
    [[nodiscard]] float get_height() const { return height; }
    void set_height(float value) { height = value; }

    // corners, centre and size as vectors; setting position or center moves the rect
    [[nodiscard]] Vector2 get_position() const { return {x, y}; }
    void set_position(const Vector2& value) { x = value.x; y = value.y; }
    [[nodiscard]] Vector2 get_size() const { return {width, height}; }
    void set_size(const Vector2& value) { width = value.x; height = value.y; }
    [[nodiscard]] Vector2 get_center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    void set_center(const Vector2& value) { x = value.x - width / 2.0f; y = value.y - height / 2.0f; }
    [[nodiscard]] Vector2 get_min() const { return {get_xMin(), get_yMin()}; }
    void set_min(const Vector2& value) { set_xMin(value.x); set_yMin(value.y); }
    [[nodiscard]] Vector2 get_max() const { return {get_xMax(), get_yMax()}; }
    void set_max(const Vector2& value) { set_xMax(value.x); set_yMax(value.y); }

    // queries; a Vector3 point is tested by its x and y
    [[nodiscard]] bool Contains(const Vector2& point) const;
    [[nodiscard]] bool Contains(const Vector3& point) const { return Contains(Vector2(point.x, point.y)); }
    [[nodiscard]] bool Contains(const Vector3& point, bool allowInverse) const;
    [[nodiscard]] bool Overlaps(const Rect& other) const;
    [[nodiscard]] bool Overlaps(const Rect& other, bool allowInverse) const;

    // "(x:1.00, y:2.00, width:3.00, height:4.00)"
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] std::string ToString(std::string_view format) const;

    // Exact comparison of the four fields.
    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

std::ostream& operator<<(std::ostream& out, const Rect& r);

}  // namespace engine
