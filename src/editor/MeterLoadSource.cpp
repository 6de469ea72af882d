/*
 * Presents the DSP load meter through the interface that the load panel reads. Calls go straight
 * to the meter, except that a stage index refused by holds() or a history slot out of range gives
 * 0 without asking it.
 */
#include "editor/MeterLoadSource.h"

namespace lumeral
{

static_assert (DspLoadMeter::kHistorySlots == keldaworks::appkit::LoadSource::historySlots,
               "the panel shows the meter's whole history, slot for slot");

int MeterLoadSource::stageCount() const
{
    return meter.stageCount();
}

float MeterLoadSource::mean (int index) const
{
    return holds (index) ? meter.mean (index) : 0.0f;
}

float MeterLoadSource::peak (int index) const
{
    return holds (index) ? meter.peak (index) : 0.0f;
}

int MeterLoadSource::overruns() const
{
    return (int) meter.overruns();
}

float MeterLoadSource::historySlot (int slot) const
{
    // Valid slots run from 0 to kHistorySlots - 1, so kHistorySlots itself gives 0.
    return slot >= 0 && slot < DspLoadMeter::kHistorySlots ? meter.historySlot (slot) : 0.0f;
}

int MeterLoadSource::historyIndex() const
{
    return meter.historyIndex();
}

double MeterLoadSource::sampleRate() const
{
    return meter.sampleRate();
}

int MeterLoadSource::blockSize() const
{
    return meter.blockSize();
}

void MeterLoadSource::resetPeaks()
{
    meter.resetPeaks();
}

} // namespace lumeral
