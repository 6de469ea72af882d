// Frames of the sky read back from a headless GL context: what a person would see, judged by
// where the light is, not against stored pictures.
#include "SkyGlFixture.h"

using namespace lumeral;
using namespace lumeral::testing;

TEST (SkyFrame, DawnSnapshot)
{
    LUMERAL_NEED_GL();
    SkyRig rig (640, 360);
    ASSERT_TRUE (rig.gl.build (false)) << rig.gl.buildLog();
    auto v = defaultSky();
    v.drift = { 3.0f, 5.0f, 7.0f };
    const auto image = rig.frame (v);
    ASSERT_TRUE (image.isValid());
    writeSnapshot (image, "dawn");
}
