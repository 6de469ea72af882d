#include "processor/EngineHost.h"

#include <algorithm>
#include <cmath>

namespace lumeral
{

void EngineHost::prepare (double newSampleRate, int newMaxChunk) noexcept
{
    sampleRate = newSampleRate;
    maxChunkLength = std::max (1, newMaxChunk);
    prepared = true;
    lastMeters = {};
}

void EngineHost::process (const params::Snapshot& snapshot, float* left, float* right, int numSamples) noexcept
{
    lastMeters = {};
    if (! prepared || left == nullptr || numSamples <= 0)
        return;
    lastApplied = snapshot;

    double energy = 0.0;
    for (int i = 0; i < numSamples; ++i)
    {
        const float l = std::clamp (left[i], -8.0f, 8.0f);
        const float r = right != nullptr ? std::clamp (right[i], -8.0f, 8.0f) : l;
        energy += double (l) * l + double (r) * r;
    }
    lastMeters.inputLevel = static_cast<float> (std::sqrt (energy * 0.5 / numSamples));
}

} // namespace lumeral
