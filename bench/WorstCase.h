#pragma once

#include "processor/Snapshot.h"

namespace lumeral
{

/** The most demanding settings the effect has: every feature on, the longest delays and decay,
    the widest shift, the densest plate. The real-time benchmark runs them, and the tests use
    them to stress the DSP. */
inline params::Snapshot worstCaseSnapshot()
{
    params::Snapshot s;
    s.amount = 1.0f;
    s.interval = 24;
    s.decay = 10.0f;
    s.tone = 20000.0f;
    s.mix = 50.0f;
    s.output = 0.0f;
    s.predelay = 250.0f;
    s.bloom = 300.0f;
    s.density = 125.0f;
    s.mod = 200.0f;
    s.lowcut = 20.0f;
    s.voiceb = 19;
    s.voiceblevel = 0.0f;
    s.duck = 100.0f;
    return s;
}

} // namespace lumeral
