#pragma once

#include "space/engines/VectorWidth.h"

#include <cmath>
#include <vector>

namespace keldaworks::space::engines
{
/** Signed square of the normalised correlation: in phase wins, loud but unrelated does not. */
inline double correlationScore (double cross, double energy)
{
    return energy > 0.0 ? cross * std::fabs (cross) / energy : 0.0;
}

/**
    The correlation scores of a row of splice candidates, evenly spaced in jump.

    Every tap of every candidate lies on one lattice of ring positions, so the taps are copied
    once into a contiguous array and neighbouring candidates are scored side by side: each
    candidate still sums its taps in order, channel by channel, exactly as a plain loop over the
    ring would (so the scores are the same to the bit), while the candidates fill the vector
    lanes. Scores are worked out a batch of candidates ahead of need, which is safe because the
    taps are all older than the newest sample and stay in the ring for the whole search.
*/
class SpliceLattice
{
public:
    /** Candidates scored together: eight in the plain form, sixteen in the wide one. */
    static constexpr int plainBatch = 8;
    static constexpr int wideBatch = 16;

    /** Sizes the copies and picks the vector form (VectorWidth.h). */
    void allocate (int maxCandidates, int maxLength, int maxChannels);

    /** Candidates jump firstJump, then one stride more (jumpsGrow) or less each; each
        correlates `length` taps `stride` apart, going back from the anchor and from the
        candidate position (anchor - jump when the pitch goes up, anchor + jump when it goes
        down). */
    void layOut (int anchor, bool up, int firstJump, bool jumpsGrow, int stride, int length, int count);

    /** Copies the taps out of the rings; again whenever the set of channels changes. */
    void gather (const float* const* rings, int numChannels, int mask);

    int gatheredChannels() const noexcept { return numChannels; }
    int candidateCount() const noexcept { return count; }

    /** Score of candidate q (0 .. count - 1). */
    double score (int q);

private:
    /** Scores candidates `from` .. `from + batch - 1` into `scores`, in one form or the other. */
    void scoreBatch (int from);
    void scoreBatchWide (int from);

    /** One channel's copies of the taps. */
    struct Channel
    {
        std::vector<double> anchorPairs; // the anchor's taps, each twice
        std::vector<double> taps;
        std::vector<double> squaresEven, squaresOdd; // taps squared, two ways aligned
    };
    std::vector<Channel> channels;
    std::vector<double> scores;
    int anchor = 0, stride = 1, length = 0, count = 0;
    int base = 0;
    bool latticeRises = false; // tap positions rise with the candidate index
    int first = 0, step = 1;   // candidate q's taps: taps[first + q + step * k]
    int numChannels = 0;
    int scoredBegin = 0, scoredEnd = 0;
    bool wideVectors = false;
    int batch = plainBatch;
};
} // namespace keldaworks::space::engines
