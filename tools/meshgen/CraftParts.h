#pragma once

// Parts several crafts share: airship envelopes with their tail fins, strands and rigging.

#include "MeshBuilder.h"

#include <cstdint>
#include <functional>

namespace lumeral::meshgen
{

/** The radius of an airship envelope at s (0 nose, 1 tail) as a fraction of its largest: fullest
    a third of the way back, blunt nose, long tapering tail. */
float envelopeShape (float s);

/** An envelope lying along y, nose toward -y, centred at `centre`; `paintAt` gives each ring's
    paint from s. */
void airshipEnvelope (MeshBuilder& mesh, const Vec3& centre, float length, float radius, int rings, int segments,
                      const std::function<Paint (float s)>& paintAt);

/** `count` tail fins round an envelope, evenly from straight up, reaching `span` metres from
    the axis. */
void tailFins (MeshBuilder& mesh, const Vec3& centre, float length, float radius, int count, float span, const Paint& paint,
               float firstAngle = 0.0f);

/** A line that sags between two points by `sag` metres in its middle, as `count` points. */
std::vector<Vec3> saggingLine (const Vec3& a, const Vec3& b, float sag, int count);

/** The sky's xorshift32 draws, for placing things with a fixed seed. */
class SeededRandom
{
public:
    explicit SeededRandom (uint32_t seed) : state (seed) {}
    float next();                       // [0, 1)
    float between (float lo, float hi); // [lo, hi)

private:
    uint32_t state;
};

} // namespace lumeral::meshgen
