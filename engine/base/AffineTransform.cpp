/*
 * Builds, combines and inverts 2D transforms, bounds transformed rectangles and fills the matrix
 * for GL. The formulas must all keep to the same layout of a, b, c and d as apply in the header.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {

AffineTransform AffineTransform::rotation(float radians) {
    float s = std::sin(radians);
    float k = std::cos(radians);
    return AffineTransform(k, s, -s, k, 0, 0);
}

// Order matters: a translation by (1, 0) followed by a scaling by 2 gives tx = 1 * 2 = 2, while
// the scaling followed by the translation gives tx = 1.
AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    return AffineTransform(a * t.a + b * t.c, a * t.b + b * t.d, c * t.a + d * t.c,
                           c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx,
                           tx * t.b + ty * t.d + t.ty);
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    // Only an exact zero counts as singular. For scale 2 and tx 6, det is 4 and the inverse has
    // scale 0.5 and tx -3, so 8 goes back to 1.
    if (det == 0.0f) return AffineTransform();
    float inv = 1.0f / det;
    return AffineTransform(d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv,
                           (b * tx - a * ty) * inv);
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    // All four corners are needed, since a rotation or negative scale can make a different one the
    // extreme.
    Point p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                  apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Point& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void AffineTransform::toMatrix4(float m[16]) const {
    for (int i = 0; i < 16; ++i) m[i] = 0.0f;
    m[0] = a;
    m[1] = b;
    m[4] = c;
    m[5] = d;
    m[10] = 1.0f;
    m[12] = tx;
    m[13] = ty;
    m[15] = 1.0f;
}

}  // namespace eng
