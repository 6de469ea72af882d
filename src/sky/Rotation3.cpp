/*
 * Builds and combines rotation matrices that act on column vectors. The three axis functions share
 * rotationAbout, and rotationTo joins a spin and a tilt through multiplyMat3. The at helpers hold
 * the storage order, which the literal matrices must follow too.
 */
#include "sky/Rotation3.h"

#include <algorithm>
#include <cmath>

namespace lumeral::sky
{
namespace
{
float& at (Mat3& m, int row, int column) noexcept
{
    // Row 0, column 2 is element 6.
    return m[(std::size_t) (column * 3 + row)];
}

float at (const Mat3& m, int row, int column) noexcept
{
    return m[(std::size_t) (column * 3 + row)];
}

/** The rotation by `angle` about the unit vector (x, y, z) (Rodrigues). */
Mat3 rotationAbout (float x, float y, float z, float angle) noexcept
{
    const float c = std::cos (angle), s = std::sin (angle), t = 1.0f - c;
    Mat3 m {};
    at (m, 0, 0) = t * x * x + c;
    at (m, 0, 1) = t * x * y - s * z;
    at (m, 0, 2) = t * x * z + s * y;
    at (m, 1, 0) = t * x * y + s * z;
    at (m, 1, 1) = t * y * y + c;
    at (m, 1, 2) = t * y * z - s * x;
    at (m, 2, 0) = t * x * z - s * y;
    at (m, 2, 1) = t * y * z + s * x;
    at (m, 2, 2) = t * z * z + c;
    return m;
}
} // namespace

Mat3 multiplyMat3 (const Mat3& a, const Mat3& b) noexcept
{
    Mat3 m {};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            at (m, row, column) = at (a, row, 0) * at (b, 0, column) + at (a, row, 1) * at (b, 1, column)
                                + at (a, row, 2) * at (b, 2, column);
    return m;
}

Vec3 applyMat3 (const Mat3& m, const Vec3& v) noexcept
{
    return { at (m, 0, 0) * v[0] + at (m, 0, 1) * v[1] + at (m, 0, 2) * v[2],
             at (m, 1, 0) * v[0] + at (m, 1, 1) * v[1] + at (m, 1, 2) * v[2],
             at (m, 2, 0) * v[0] + at (m, 2, 1) * v[1] + at (m, 2, 2) * v[2] };
}

Mat3 rotationAboutX (float angle) noexcept { return rotationAbout (1.0f, 0.0f, 0.0f, angle); }
Mat3 rotationAboutY (float angle) noexcept { return rotationAbout (0.0f, 1.0f, 0.0f, angle); }
Mat3 rotationAboutZ (float angle) noexcept { return rotationAbout (0.0f, 0.0f, 1.0f, angle); }

Mat3 rotationTo (float angle, const Vec3& axis) noexcept
{
    const Mat3 turning = rotationAboutY (angle);

    float ax = axis[0], ay = axis[1], az = axis[2];
    const float length = std::sqrt (ax * ax + ay * ay + az * az);
    // A length of zero, infinity or NaN cannot be divided by usefully, so the axis falls back to
    // +Y and no tilt follows.
    if (length > 0.0f && std::isfinite (length))
    {
        ax /= length;
        ay /= length;
        az /= length;
    }
    else
    {
        ax = 0.0f;
        ay = 1.0f;
        az = 0.0f;
    }

    Mat3 onto = identityMat3;
    // Near both poles h below tends to 0 and cannot serve as a divisor, so they are handled apart:
    // -Y gets a fixed half turn and +Y keeps the identity.
    if (ay < -0.9999f)
    {
        onto = { { 1, 0, 0, 0, -1, 0, 0, 0, -1 } };
    }
    else if (ay <= 0.9999f)
    {
        // h is the length of (az, 0, -ax), the cross product of +Y and the axis. For the axis (1,
        // 0, 0) this is a quarter turn about -z, which takes +Y to +x.
        const float h = std::sqrt (az * az + ax * ax);
        onto = rotationAbout (az / h, 0.0f, -ax / h, std::acos (std::clamp (ay, -1.0f, 1.0f)));
    }
    // The spin comes first, while the part's own axis is still +Y; in the other order the tilted
    // part would swing round the craft's y axis.
    return multiplyMat3 (onto, turning);
}

} // namespace lumeral::sky
