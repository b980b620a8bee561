/*
 * Builds and combines column-major transforms: the element at row r, column c is m[c * 4 + r], so
 * a translation sits in m[12] to m[14]. The factories start from the identity that the constructor
 * sets and overwrite only the elements they need. Products chain them, and points count as columns
 * on the right.
 */
#include "engine/render/Mat4.h"

#include <cmath>
#include <cstring>

namespace eng {

void Mat4::setIdentity() {
    std::memset(m, 0, sizeof(m));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearZ,
                        float farZ) {
    Mat4 r;
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    r.m[10] = -2.0f / (farZ - nearZ);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Mat4 Mat4::translation(float x, float y, float z) {
    Mat4 r;
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

Mat4 Mat4::scaling(float x, float y, float z) {
    Mat4 r;
    r.m[0] = x;
    r.m[5] = y;
    r.m[10] = z;
    return r;
}

Mat4 Mat4::rotationZ(float radians) {
    Mat4 r;
    const float c = std::cos(radians), s = std::sin(radians);
    r.m[0] = c;
    r.m[1] = s;
    r.m[4] = -s;
    r.m[5] = c;
    return r;
}

// The right operand applies first: translation(10, 0) * scaling(2, 2) sends x = 3 to 3 * 2 + 10 =
// 16, while the other order gives 26.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

bool Mat4::operator==(const Mat4& o) const { return std::memcmp(m, o.m, sizeof(m)) == 0; }

Point Mat4::transformPoint(const Point& p) const {
    return Point(m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]);
}

void Mat4::transformPoint(float x, float y, float* outX, float* outY, float* outZ) const {
    *outX = m[0] * x + m[4] * y + m[12];
    *outY = m[1] * x + m[5] * y + m[13];
    *outZ = m[2] * x + m[6] * y + m[14];
}

// Inverts the 2x2 part through its determinant, then carries the negated translation through it.
// Scale 2 with tx = 6 gives m[0] = 0.5 and m[12] = -12 / 4 = -3, so x = 10 goes back to 2.
Mat4 Mat4::inverseAffine2D() const {
    const float a = m[0], b = m[1], c = m[4], d = m[5], tx = m[12], ty = m[13];
    const float det = a * d - b * c;
    Mat4 r;
    if (det == 0.0f) return r;
    const float inv = 1.0f / det;
    r.m[0] = d * inv;
    r.m[1] = -b * inv;
    r.m[4] = -c * inv;
    r.m[5] = a * inv;
    r.m[12] = (c * ty - d * tx) * inv;
    r.m[13] = (b * tx - a * ty) * inv;
    return r;
}

}  // namespace eng
