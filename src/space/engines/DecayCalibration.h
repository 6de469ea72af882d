#pragma once

namespace keldaworks::space::engines
{

/** The calibration the feedback engine asks for, and the lowest tone it hands in: below this
    tone the measured gains barely move, so every darker tone uses this one's gain. */
constexpr int kPlateCalibrationMode = 4;
constexpr double kCalibrationToneFloorHz = 7407.407407407407;

/** The plate's loop gain that makes it ring for `decaySeconds` at the tone setting `toneHz`,
    looked up in gains measured on a grid of decay times (0.4 to 10 s, and 0.11 to 0.4 s for
    mode 4) and tones (1500 to 20000 Hz). Between decay rows it interpolates log-gain times
    decay time, which is what a gain falling a fixed number of decibels per second does; between
    tones it interpolates on a logarithmic frequency axis. Decays beyond the grid use its ends,
    tones are held to 1500..20000 Hz. Modes 0 to 3 are flat placeholder tables; every other mode
    uses the measured table of mode 4. */
double loopGainForDecay (int mode, double decaySeconds, double toneHz) noexcept;

} // namespace keldaworks::space::engines
