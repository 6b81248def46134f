/*
 * Implements element access, inversion, decomposition, transforms, text output and the standard
 * transform and projection builders for a column-major 4x4 matrix. One table of member pointers
 * maps a storage index to a field, and the indexers, the inverse and the matrix product all go
 * through it, so its order must match row + column * 4. The builders start from the zero matrix
 * and fill in only the nonzero elements. Translate, Rotate, Scale and LookAt are all special cases
 * of TRS.
 */
#include "engine/Matrix4x4.h"

#include <cmath>
#include <ostream>

#include "engine/Exceptions.h"
#include "engine/Mathf.h"
#include "engine/NumberFormat.h"

namespace engine {
namespace {

// The elements in storage (column-major) order.
constexpr float Matrix4x4::* kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

// Throws for an index outside [0, count); `what` names the kind of index in the message.
void CheckIndex(int index, int count, const char* what) {
    if (index < 0 || index >= count) {
        throw IndexOutOfRangeException(std::string("Invalid Matrix4x4 ") + what + " " + std::to_string(index) + ".");
    }
}

}  // namespace

float& Matrix4x4::operator()(int row, int column) {
    CheckIndex(row, 4, "row");
    CheckIndex(column, 4, "column");
    // Row 1, column 2 is index 1 + 2 * 4 = 9, which the table maps to m12.
    return this->*kElements[row + column * 4];
}

// Casting const away is sound here because the other overload only looks up the element, and its
// value is copied out.
float Matrix4x4::operator()(int row, int column) const { return const_cast<Matrix4x4&>(*this)(row, column); }

float& Matrix4x4::operator[](int index) {
    CheckIndex(index, 16, "index");
    // The elements are separate fields, not an array, so stepping a pointer on from m00 would be
    // undefined; the table gives each index its own member.
    return this->*kElements[index];
}

float Matrix4x4::operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckIndex(index, 4, "column");
    return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckIndex(index, 4, "row");
    return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    // A bad index throws on the first pass, before any element has been written.
    for (int column = 0; column < 4; ++column) (*this)(index, column) = row[column];
}

Matrix4x4 Matrix4x4::get_inverse() const {
    // Each cofactor sums triple products that may nearly cancel, so the work is done in double and
    // narrowed only at the end.
    double a[16];
    for (int i = 0; i < 16; ++i) a[i] = this->*kElements[i];
    // Cofactors of the column-major array; inv[i] is the (i % 4, i / 4) element of the adjugate.
    double inv[16];
    // Each entry is a signed 3x3 determinant. This one leaves out row 0 and column 0 of the
    // source. The adjugate is the transposed cofactor matrix, so the entries can be divided by the
    // determinant as they stand, with no transpose step.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Column 0 of the source times row 0 of the adjugate is the determinant, so four cofactors are
    // reused instead of calling get_determinant, which returns a float.
    const double determinant = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Only an exact zero counts as singular. A nearly singular matrix is still inverted and can
    // give very large elements.
    if (determinant == 0.0) return zero;
    Matrix4x4 result;
    for (int i = 0; i < 16; ++i) result.*kElements[i] = static_cast<float>(inv[i] / determinant);
    return result;
}

Matrix4x4 Matrix4x4::get_transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) result(column, row) = (*this)(row, column);
    }
    return result;
}

float Matrix4x4::get_determinant() const {
    const double a = m00, b = m01, c = m02, d = m03;
    const double e = m10, f = m11, g = m12, h = m13;
    const double i = m20, j = m21, k = m22, l = m23;
    const double m = m30, n = m31, o = m32, p = m33;
    // The 2x2 determinants of the bottom two rows. Each is used in two of the four cofactors of
    // the expansion along the top row, so computing them once saves work.
    const double kp_lo = k * p - l * o, jp_ln = j * p - l * n, jo_kn = j * o - k * n;
    const double ip_lm = i * p - l * m, io_km = i * o - k * m, in_jm = i * n - j * m;
    return static_cast<float>(a * (f * kp_lo - g * jp_ln + h * jo_kn) - b * (e * kp_lo - g * ip_lm + h * io_km) +
                              c * (e * jp_ln - f * ip_lm + h * in_jm) - d * (e * jo_kn - f * io_km + g * in_jm));
}

Quaternion Matrix4x4::get_rotation() const {
    // Columns 2 and 1 are where the matrix sends the z and y axes, which serve as the forward and
    // up directions.
    return Quaternion::LookRotation(GetColumn(2), GetColumn(1));
}

Vector3 Matrix4x4::get_lossyScale() const {
    const Vector3 x = GetColumn(0), y = GetColumn(1), z = GetColumn(2);
    // A negative triple product means the axes are mirrored. Lengths cannot tell which axis was
    // flipped, so the sign goes to x: a TRS scale of (1, -2, 1) reads back as (-1, 2, 1). Two
    // negative scales cancel and read back as positive.
    const float handedness = Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f ? -1.0f : 1.0f;
    return {x.get_magnitude() * handedness, y.get_magnitude(), z.get_magnitude()};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    const Vector3 affine = MultiplyPoint3x4(point);
    // The bottom row gives w. For an affine matrix that row is (0, 0, 0, 1), so w is 1 and
    // MultiplyPoint3x4 gives the same result without the division.
    const float w = 1.0f / (m30 * point.x + m31 * point.y + m32 * point.z + m33);
    return affine * w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
    return {m00 * point.x + m01 * point.y + m02 * point.z + m03, m10 * point.x + m11 * point.y + m12 * point.z + m13,
            m20 * point.x + m21 * point.y + m22 * point.z + m23};
}

// Leaves out column 3, so translation does not affect directions, while rotation and scale still
// do.
Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const {
    return {m00 * vector.x + m01 * vector.y + m02 * vector.z, m10 * vector.x + m11 * vector.y + m12 * vector.z,
            m20 * vector.x + m21 * vector.y + m22 * vector.z};
}

std::string Matrix4x4::ToString() const { return ToString("F5"); }

std::string Matrix4x4::ToString(std::string_view format) const {
    std::string text;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            text += FormatNumber((*this)(row, column), format);
            text += column < 3 ? '\t' : '\n';
        }
    }
    return text;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& q, const Vector3& scale) {
    // Standard quaternion-to-matrix expansion with doubled products. It yields a pure rotation
    // only for a unit quaternion, and q is not normalized here.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    // Each rotation column is multiplied by one scale component, which makes scaling act first,
    // then rotation, then translation. With no rotation, x scale 2 and position x 5, a point at x
    // = 1 goes to 7.
    m.m00 = (1.0f - (yy + zz)) * scale.x;
    m.m10 = (xy + wz) * scale.x;
    m.m20 = (xz - wy) * scale.x;
    m.m01 = (xy - wz) * scale.y;
    m.m11 = (1.0f - (xx + zz)) * scale.y;
    m.m21 = (yz + wx) * scale.y;
    m.m02 = (xz + wy) * scale.z;
    m.m12 = (yz - wx) * scale.z;
    m.m22 = (1.0f - (xx + yy)) * scale.z;
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& vector) { return TRS(vector, Quaternion::identity, Vector3::one); }

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) { return TRS(Vector3::zero, rotation, Vector3::one); }

Matrix4x4 Matrix4x4::Scale(const Vector3& vector) { return TRS(Vector3::zero, Quaternion::identity, vector); }

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // Half the vertical angle gives the scale for y; a fov of 90 gives 1. Dividing by aspect
    // narrows x, so an aspect of 2 gives 0.5.
    const float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    Matrix4x4 m;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    // For near 1 and far 3, depth is -2, m22 is -2 and m23 is -3. A point at z = -1 gets clip z -1
    // and w 1, so -1 after the divide; z = -3 gets 3 and w 3, so 1.
    m.m22 = (zFar + zNear) / depth;
    m.m23 = 2.0f * zNear * zFar / depth;
    // Copies -z into w, which makes the later divide shrink distant points. m33 has to stay 0 for
    // this.
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    // Scales each range to length 2, and column 3 then centres it. With left 0 and right 10, m00
    // is 0.2 and m03 is -1, so x = 0 maps to -1 and x = 10 to 1. Opposite bounds must differ, or
    // these divide by zero.
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    // Negative because visible points have negative z: near 1 and far 3 send z = -1 to -1 and z =
    // -3 to 1.
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    // The four side bounds are measured on the near plane, hence the zNear factor.
    m.m00 = 2.0f * zNear / (right - left);
    // The off-centre shift sits in the z column because the divide by w = -z turns it into a
    // constant offset. It is zero for symmetric bounds, which give the same form as Perspective.
    m.m02 = (right + left) / (right - left);
    m.m11 = 2.0f * zNear / (top - bottom);
    m.m12 = (top + bottom) / (top - bottom);
    m.m22 = -(zFar + zNear) / (zFar - zNear);
    m.m23 = -2.0f * zFar * zNear / (zFar - zNear);
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Unchecked element access: this runs for every transform in a hierarchy.
    const auto at = [](const Matrix4x4& m, int row, int column) { return m.*kElements[row + column * 4]; };
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // Row of a times column of b, so the product applied to a vector acts as b first and
            // then a. Writing to a separate result keeps both operands intact throughout.
            result.*kElements[row + column * 4] = at(a, row, 0) * at(b, 0, column) + at(a, row, 1) * at(b, 1, column) +
                                                   at(a, row, 2) * at(b, 2, column) + at(a, row, 3) * at(b, 3, column);
        }
    }
    return result;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    // Keeps w as computed; unlike MultiplyPoint, there is no divide.
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int column = 0; column < 4; ++column) {
        if (!(a.GetColumn(column) == b.GetColumn(column))) return false;
    }
    return true;
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& m) {
    out << '[';
    for (int row = 0; row < 4; ++row) {
        out << (row == 0 ? "" : "; ");
        for (int column = 0; column < 4; ++column) {
            // Separators come before an element, so none trails at the end of a row. Nine
            // significant digits are enough to tell any two distinct 32-bit floats apart.
            out << (column == 0 ? "" : ", ") << FormatNumber(m(row, column), "G9");
        }
    }
    return out << ']';
}

}  // namespace engine
