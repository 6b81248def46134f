#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"

namespace engine {

// A 4x4 matrix of 32-bit floats acting on column vectors (M * v), stored column by column.
// Field mRC is row R, column C. Projection matrices follow the OpenGL convention: the camera
// looks down -z in view space and clip-space z runs from -1 (near) to 1 (far).
struct Matrix4x4 {
    // column-major storage
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    // construction: the default is the zero matrix
    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                        const Vector4& column3)
        : m00(column0.x), m10(column0.y), m20(column0.z), m30(column0.w),
          m01(column1.x), m11(column1.y), m21(column1.z), m31(column1.w),
          m02(column2.x), m12(column2.y), m22(column2.z), m32(column2.w),
          m03(column3.x), m13(column3.y), m23(column3.z), m33(column3.w) {}

    static const Matrix4x4 zero, identity;

    // elements; out-of-range indices throw IndexOutOfRangeException
    [[nodiscard]] float& operator()(int row, int column);
    [[nodiscard]] float operator()(int row, int column) const;
    [[nodiscard]] float& operator[](int index);  // column-major: index = row + column * 4
    [[nodiscard]] float operator[](int index) const;
    [[nodiscard]] Vector4 GetColumn(int index) const;
    [[nodiscard]] Vector4 GetRow(int index) const;
    void SetRow(int index, const Vector4& row);

    // properties
    // General inverse; a singular matrix gives the zero matrix.
    [[nodiscard]] Matrix4x4 get_inverse() const;
    [[nodiscard]] Matrix4x4 get_transpose() const;
    [[nodiscard]] float get_determinant() const;
    // The rotation and per-axis scale of a TRS matrix (scale from the column lengths, so a
    // skewed matrix gives an approximation).
    [[nodiscard]] Quaternion get_rotation() const;
    [[nodiscard]] Vector3 get_lossyScale() const;

    // transforming
    [[nodiscard]] Vector3 MultiplyPoint(const Vector3& point) const;  // full projective, divides by w
    [[nodiscard]] Vector3 MultiplyPoint3x4(const Vector3& point) const;  // affine: ignores the bottom row
    [[nodiscard]] Vector3 MultiplyVector(const Vector3& vector) const;  // upper 3x3 only

    // Four tab-separated rows of five-decimal numbers, each row ending in a newline.
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] std::string ToString(std::string_view format) const;

    // construction of common matrices
    [[nodiscard]] static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    [[nodiscard]] static Matrix4x4 Translate(const Vector3& vector);
    [[nodiscard]] static Matrix4x4 Rotate(const Quaternion& rotation);
    [[nodiscard]] static Matrix4x4 Scale(const Vector3& vector);
    // An object-to-world matrix placing an object at `from` with its forward axis towards `to`.
    [[nodiscard]] static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    [[nodiscard]] static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);  // fov in degrees, vertical
    [[nodiscard]] static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    [[nodiscard]] static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
    [[nodiscard]] static Matrix4x4 Inverse(const Matrix4x4& m) { return m.get_inverse(); }
    [[nodiscard]] static Matrix4x4 Transpose(const Matrix4x4& m) { return m.get_transpose(); }
    [[nodiscard]] static float Determinant(const Matrix4x4& m) { return m.get_determinant(); }

    // products
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, const Vector4& v);

    // Column by column with Vector4's tolerance.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{Vector4(1.0f, 0.0f, 0.0f, 0.0f), Vector4(0.0f, 1.0f, 0.0f, 0.0f),
                                               Vector4(0.0f, 0.0f, 1.0f, 0.0f), Vector4(0.0f, 0.0f, 0.0f, 1.0f)};

// Full precision, for test failure messages and debugging.
std::ostream& operator<<(std::ostream& out, const Matrix4x4& m);

}  // namespace engine
