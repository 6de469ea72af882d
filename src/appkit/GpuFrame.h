#pragma once

namespace keldaworks::appkit
{

/** What the GPU host hands a scene for one frame: where to draw, in device pixels with GL's
    bottom-up rows, and the frame's timing. */
struct GpuFrame
{
    int x = 0;          // left edge of the scene's viewport, from the surface's left
    int y = 0;          // bottom edge of the viewport, counted up from the surface's bottom
    int width = 0;
    int height = 0;
    int fullWidth = 0;  // the whole target component
    int fullHeight = 0;
    float scale = 1.0f; // device pixels per logical pixel
    float dt = 0.0f;    // seconds since the previous frame, 0 to 0.1
    double time = 0.0;  // seconds on the high-resolution millisecond counter
};

} // namespace keldaworks::appkit
