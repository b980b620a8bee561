#pragma once
// 4x4 matrices for the GL transforms, stored column by column as GL expects them.
#include "engine/base/Geometry.h"

namespace eng {

struct Mat4 {
    float m[16];

    Mat4() { setIdentity(); }
    void setIdentity();

    static Mat4 identity() { return Mat4(); }
    // Maps (left..right, bottom..top, near..far) to the GL cube.
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ,
                             float farZ);
    static Mat4 translation(float x, float y, float z = 0);
    static Mat4 scaling(float x, float y, float z = 1);
    // Turns counter-clockwise by `radians` about the z axis.
    static Mat4 rotationZ(float radians);

    Mat4 operator*(const Mat4& o) const;
    bool operator==(const Mat4& o) const;
    bool operator!=(const Mat4& o) const { return !(*this == o); }

    // Applies the matrix to (x, y, 0, 1) and keeps x and y.
    Point transformPoint(const Point& p) const;
    void transformPoint(float x, float y, float* outX, float* outY, float* outZ) const;
    // The inverse of an affine 2D transform (rotation, scale, translation in x/y); the identity
    // when it cannot be inverted.
    Mat4 inverseAffine2D() const;
};

}  // namespace eng
