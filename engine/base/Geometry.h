/*
 * Provides small value types for layout and hit tests. A rectangle stores only its origin and
 * size, and the edge getters derive the rest, so the tests built on them assume a size that is not
 * negative.
 */
#pragma once
// Points, sizes and rectangles of 32-bit floats; y grows upwards.
namespace eng {

struct Point {
    float x = 0, y = 0;
    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator*(float f) const { return {x * f, y * f}; }
    // Exact comparison with no tolerance, which Size and Rect share.
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }
    float getLength() const;
    float getDistance(const Point& o) const { return (*this - o).getLength(); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
    Point origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2.0f; }
    // Derived on each call, so moving the origin moves this edge too. With a negative width it
    // lies below getMinX, and containsPoint then finds no point inside.
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.0f; }
    float getMaxY() const { return origin.y + size.height; }
    // Edges count as inside.
    bool containsPoint(const Point& p) const {
        // Neighbours sharing an edge both claim a point on it: x = 10 lies in a rectangle from 0
        // to 10 and in one from 10 to 20.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rectangles that only share an edge intersect.
    bool intersectsRect(const Rect& r) const {
        // Looks for a gap on either axis and negates the result. With one rectangle ending at x =
        // 10, another starting at 10 leaves no gap, while one starting at 11 does, since 10 < 11.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // Smallest rectangle holding both.
    Rect unionWithRect(const Rect& r) const;
};

}  // namespace eng
