#pragma once

#include "sky/CraftScheduler.h"

namespace lumeral::sky
{

/** Where the flying craft is at the scheduler's clock, for drawing. */
struct CraftPose
{
    bool flying = false;
    CraftFlight flight;
    float x = 0.5f;      // the craft's place as fractions of the view: from the left edge,
    float y = 0.5f;      // and up from the bottom edge
    float size = 0.3f;   // its width as a fraction of the view's width
    float bank = 0.0f;   // its tilt along the path, radians
    float rock = 0.0f;   // a slow rocking angle, radians
    float haze = 0.0f;   // how much the dusk's haze covers it
    float fade = 1.0f;   // its opacity 0..1
    double clock = 0.0;
};

/** The pose at the scheduler's current clock. */
CraftPose craftPose (const CraftScheduler& scheduler) noexcept;

} // namespace lumeral::sky
