#pragma once
// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
// Nodes use it to go between their own space, their parent's and the world; the renderer
// widens it to a 4x4 matrix for GL.
#include "engine/base/Geometry.h"

namespace eng {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float pa, float pb, float pc, float pd, float ptx, float pty)
        : a(pa), b(pb), c(pc), d(pd), tx(ptx), ty(pty) {}

    static constexpr AffineTransform identity() { return AffineTransform(); }
    static constexpr AffineTransform translation(float x, float y) {
        return AffineTransform(1, 0, 0, 1, x, y);
    }
    static constexpr AffineTransform scaling(float sx, float sy) {
        return AffineTransform(sx, 0, 0, sy, 0, 0);
    }
    // Positive angles turn counter-clockwise (y up).
    static AffineTransform rotation(float radians);

    // The transform that applies `this` first and then `then`.
    AffineTransform concat(const AffineTransform& then) const;
    // The inverse; a singular transform (a zero scale) gives the identity, so conversions
    // through an invisible, collapsed node stay finite.
    AffineTransform inverted() const;
    bool isInvertible() const { return a * d - b * c != 0.0f; }
    bool isIdentity() const { return *this == AffineTransform(); }

    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Sizes are vectors: the translation does not apply.
    Size applyToSize(const Size& s) const {
        return {a * s.width + c * s.height, b * s.width + d * s.height};
    }
    // The axis-aligned rectangle holding the four transformed corners.
    Rect applyToRect(const Rect& r) const;

    // Column-major 4x4 matrix as GL expects it.
    void toMatrix4(float out[16]) const;

    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
    bool operator!=(const AffineTransform& o) const { return !(*this == o); }
};

}  // namespace eng
