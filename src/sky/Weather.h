#pragma once

namespace lumeral::sky
{

/** The audio meters the sky pulls once a frame: linear RMS levels of the last processed chunk
    and the processor's frozen flag. A sky with no weather source uses the zero record. */
struct Weather
{
    float input = 0.0f;     // the signal entering the engine
    float wet = 0.0f;       // the engine's wet output, both channels
    float feedback = 0.0f;  // the pitch-shifted feedback loop (voice A's climbing cloud)
    float voiceB = 0.0f;    // voice B
    bool frozen = false;    // freeze grains are holding the cloud
};

} // namespace lumeral::sky
