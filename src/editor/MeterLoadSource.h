#pragma once

#include "appkit/LoadSource.h"
#include "processor/DspLoadMeter.h"

namespace lumeral
{

/** The processor's DSP-load meter as the kit's load panel reads it. The editor owns one, so a
    panel still open when the editor goes finds its source gone and reads nothing more; indices
    outside the meter's stages read as 0. */
class MeterLoadSource final : public keldaworks::appkit::LoadSource
{
public:
    explicit MeterLoadSource (DspLoadMeter& meterToRead) : meter (meterToRead) {}

    int stageCount() const override;
    float mean (int index) const override;
    float peak (int index) const override;
    int overruns() const override;
    float historySlot (int slot) const override;
    int historyIndex() const override;
    double sampleRate() const override;
    int blockSize() const override;
    void resetPeaks() override;

private:
    bool holds (int index) const noexcept { return index >= 0 && index <= meter.stageCount(); }

    DspLoadMeter& meter;
};

} // namespace lumeral
