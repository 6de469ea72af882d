// Matrix helpers and the spin parts' rotation.
#include "sky/Rotation3.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lumeral::sky;

namespace
{
constexpr float pi = 3.14159265358979f;

void expectNear (const Vec3& a, const Vec3& b, float tolerance = 1e-5f)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR (a[(size_t) i], b[(size_t) i], tolerance) << "component " << i;
}

Vec3 unit (Vec3 v)
{
    const float l = std::sqrt (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return { v[0] / l, v[1] / l, v[2] / l };
}
} // namespace

TEST (Rotation, ProductAppliesTheRightFactorFirstAndMatricesAreColumnMajor)
{
    const Mat3 m { { 1, 2, 3, 4, 5, 6, 7, 8, 9 } };   // columns (1,2,3), (4,5,6), (7,8,9)
    expectNear (applyMat3 (m, { 1, 0, 0 }), { 1, 2, 3 });
    expectNear (applyMat3 (m, { 0, 0, 1 }), { 7, 8, 9 });

    const Mat3 rz = rotationAboutZ (pi / 2), rx = rotationAboutX (pi / 2);
    expectNear (applyMat3 (rz, { 1, 0, 0 }), { 0, 1, 0 });     // right-handed
    expectNear (applyMat3 (rx, { 0, 1, 0 }), { 0, 0, 1 });
    expectNear (applyMat3 (rotationAboutY (pi / 2), { 0, 0, 1 }), { 1, 0, 0 });
    const Vec3 v { 0.3f, -0.7f, 1.1f };
    expectNear (applyMat3 (multiplyMat3 (rz, rx), v), applyMat3 (rz, applyMat3 (rx, v)));
    expectNear (applyMat3 (multiplyMat3 (identityMat3, m), v), applyMat3 (m, v));
}

TEST (Rotation, SpinPartsTurnPlusYOntoTheirAxis)
{
    const Vec3 axes[] = { { 0, 1, 0 }, { 0, -1, 0 }, { 1, 0, 0 }, { 0, 0, -1 }, { 1, 2, 3 }, { 0.1f, 0.99f, 0 },
                          { -0.2f, -0.97f, 0.1f } };
    for (const Vec3& axis : axes)
    {
        for (float angle : { 0.0f, 0.7f, -2.0f })
        {
            const Mat3 r = rotationTo (angle, axis);
            expectNear (applyMat3 (r, { 0, 1, 0 }), unit (axis), 2e-3f);
            // A rotation: lengths and handedness kept.
            const Vec3 a = applyMat3 (r, { 1, 0, 0 }), b = applyMat3 (r, { 0, 1, 0 }), c = applyMat3 (r, { 0, 0, 1 });
            const Vec3 cross { a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0] };
            expectNear (cross, c, 1e-4f);
        }
    }
    // The turning comes first, about the part's own +Y.
    expectNear (applyMat3 (rotationTo (pi / 2, { 0, 1, 0 }), { 0, 0, 1 }), { 1, 0, 0 });
    expectNear (applyMat3 (rotationTo (pi / 2, { 1, 0, 0 }), { 0, 0, 1 }),
                applyMat3 (rotationTo (0, { 1, 0, 0 }), { 1, 0, 0 }));
    // Straight down: the half turn keeps x and negates y and z.
    expectNear (applyMat3 (rotationTo (0, { 0, -1, 0 }), { 1, 0, 0 }), { 1, 0, 0 });
    expectNear (applyMat3 (rotationTo (0, { 0, -1, 0 }), { 0, 0, 1 }), { 0, 0, -1 });
    // Within 1e-4 of either pole the second rotation snaps to the identity or the half turn.
    EXPECT_EQ (rotationTo (0, { 0.01f, 0.99999f, 0 }), identityMat3);
    EXPECT_EQ (rotationTo (0, { 0.01f, -0.99999f, 0 }), (Mat3 { { 1, 0, 0, 0, -1, 0, 0, 0, -1 } }));
    // An axis of no length is taken as +Y rather than spreading NaN.
    expectNear (applyMat3 (rotationTo (0, { 0, 0, 0 }), { 0, 0, 1 }), { 0, 0, 1 });
}
