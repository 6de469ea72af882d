#pragma once

#include <array>

namespace lumeral::sky
{

/** A 3-vector of floats. */
using Vec3 = std::array<float, 3>;

/** A 3 x 3 matrix of floats stored column by column (m[column * 3 + row]), as GL takes it. */
using Mat3 = std::array<float, 9>;

inline constexpr Mat3 identityMat3 { { 1, 0, 0, 0, 1, 0, 0, 0, 1 } };

/** a x b: b applied first. */
Mat3 multiplyMat3 (const Mat3& a, const Mat3& b) noexcept;

/** m x v. */
Vec3 applyMat3 (const Mat3& m, const Vec3& v) noexcept;

/** The right-handed rotations by `angle` radians about the x, y and z axes. */
Mat3 rotationAboutX (float angle) noexcept;
Mat3 rotationAboutY (float angle) noexcept;
Mat3 rotationAboutZ (float angle) noexcept;

/** A spin part's rotation: first by `angle` about +Y, then the shortest rotation turning +Y onto
    the axis (taken as a unit vector; about (az, 0, -ax) by acos (ay)). Near +Y the second
    rotation is the identity, near -Y the half turn that keeps x and negates y and z. */
Mat3 rotationTo (float angle, const Vec3& axis) noexcept;

} // namespace lumeral::sky
