#pragma once

#include <juce_core/juce_core.h>

/** The sky's status line and the tip beside it, made from what the sky reports. Plain functions,
    checked without a window. */
namespace lumeral
{

/** Which sky stands behind the face, as far as the status is concerned. */
enum class SkyKind
{
    live,     ///< the live sky, drawn by the GPU host
    pictures, ///< the picture sky
    still     ///< a live-sky view that does not draw: its still picture
};

/** What the status is made from. Times in milliseconds of the high-resolution clock. */
struct SkyStatusFacts
{
    SkyKind kind = SkyKind::live;
    int frames = 0;                  // the sky's frame count now
    double now = 0.0;
    double lastTime = 0.0;           // when the last status was made; 0: never since the sky was built
    int lastFrames = 0;              // the frame count then
    float gpuMs = -1.0f;             // the live sky's GPU time a frame; below 0: none yet
    float composeMs = -1.0f;         // the picture sky's compose time a frame; below 0: none yet
    juce::String refusal;            // the still view's reason
    juce::String fallbackReason;     // the editor's reason for the picture sky
};

struct SkyStatusText
{
    juce::String status;
    juce::String tip;
};

SkyStatusText skyStatusText (const SkyStatusFacts& facts);

/** The frames a second since the last status, rounded; 0 when there was none or no time passed. */
int statusFramesPerSecond (int frames, int lastFrames, double now, double lastTime);

/** Two blanks, a middle dot and two blanks: what separates the parts of a status or footer line. */
juce::String statusSeparator();

} // namespace lumeral
