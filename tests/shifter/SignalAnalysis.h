#pragma once

#include "space/engines/PitchShifter.h"

#include <vector>

namespace shifter_test
{
/** The best-fitting sine of a stretch of signal (least squares over amplitude, phase, offset
    and frequency). */
struct SineFit
{
    double frequency = 0.0;
    double amplitude = 0.0;
    double residueDb = 0.0; // energy left after the fit, relative to the stretch's energy
};

/** Frequency from the positive-going zero crossings, interpolated between samples. */
double zeroCrossingFrequency (const float* x, int n, double sampleRate);

/** Fits a sine near the zero-crossing frequency of the stretch. */
SineFit fitSine (const float* x, int n, double sampleRate);

double rms (const float* x, int n);
double centsBetween (double frequency, double reference);

std::vector<float> sine (double frequency, double amplitude, double sampleRate, int n);
std::vector<float> whiteNoise (int n, unsigned seed, float amplitude = 0.5f);

/** Runs a mono signal through the shifter in place, in blocks as the engine hands them over. */
void shiftMono (keldaworks::space::engines::PitchShifter& shifter, std::vector<float>& signal,
                int begin = 0, int end = -1, int block = 64);
} // namespace shifter_test
