/*
 * Copies a source's figures into a plain snapshot, and turns such figures into report text, graph
 * bars and warm-colour decisions. read() fixes the layout the rest relies on: stages + 1 entries
 * with the total last, and the history unrolled from ring order to oldest first. The other
 * functions work on their arguments alone and never go back to the source.
 */
#include "appkit/LoadSnapshot.h"

#include "appkit/NumberText.h"

#include <cmath>

namespace keldaworks::appkit
{

LoadSnapshot LoadSnapshot::read (const LoadSource* source, int stageCount)
{
    LoadSnapshot s;
    s.stages = juce::jlimit (0, maxLoadStages, stageCount);
    // Filled before the null check, so a snapshot without a source can still be indexed up to and
    // including the total.
    s.means.assign ((size_t) s.stages + 1, 0.0f);
    s.peaks.assign ((size_t) s.stages + 1, 0.0f);
    if (source == nullptr)
        return s;

    // The source's own count may differ from the panel's (a torn read, a source that changed):
    // stages it does not have read as 0, and its total stays the total.
    const int sourceStages = juce::jlimit (0, maxLoadStages, source->stageCount());
    for (int i = 0; i < s.stages; ++i)
        if (i < sourceStages)
        {
            s.means[(size_t) i] = source->mean (i);
            s.peaks[(size_t) i] = source->peak (i);
        }
    // The total is read at the source's own count but stored at the panel's. With 5 rows and a
    // source that now has 3 stages, rows 3 and 4 stay 0 and entry 5 takes mean (3).
    s.means[(size_t) s.stages] = source->mean (sourceStages);
    s.peaks[(size_t) s.stages] = source->peak (sourceStages);

    s.overruns = source->overruns();
    // The remainder of a negative number is negative in C++, hence the second step: -1 becomes
    // 119, and 130 becomes 10. The index is read once, so a write during the loop cannot shift the
    // order.
    const int last = ((source->historyIndex() % LoadSource::historySlots) + LoadSource::historySlots) % LoadSource::historySlots;
    for (int i = 0; i < LoadSource::historySlots; ++i)
        s.history[(size_t) i] = source->historySlot ((last + 1 + i) % LoadSource::historySlots);
    s.sampleRate = source->sampleRate();
    s.blockSize = source->blockSize();
    return s;
}

juce::String cutUtf8 (const juce::String& text, int maxBytes)
{
    const auto bytes = text.toStdString();
    if ((int) bytes.size() <= maxBytes)
        return text;
    // bytes[end] is in range because the text is longer than the limit. For "aé" (3 bytes) cut to
    // 2, bytes[2] is a continuation byte, so `end` drops to 1 and "a" is left.
    size_t end = (size_t) juce::jmax (0, maxBytes);
    // Back up over continuation bytes (10xxxxxx) to the first byte of the character cut in two.
    while (end > 0 && (static_cast<unsigned char> (bytes[end]) & 0xc0) == 0x80)
        --end;
    return juce::String::fromUTF8 (bytes.data(), (int) end);
}

juce::String loadReport (const juce::String& title, const std::vector<juce::String>& stageNames,
                         const juce::String& totalLabel, const LoadSnapshot& figures)
{
    juce::String report;
    report << title << " DSP report  |  " << fixedText (figures.sampleRate / 1000.0, 1) << " kHz  |  block "
           << figures.blockSize << "\n";
    report << padRight ("STAGE", 10) << " " << padLeft ("MEAN", 8) << " " << padLeft ("WORST", 8) << "\n";

    for (int i = 0; i <= figures.stages; ++i)
    {
        const auto name = i == figures.stages ? totalLabel
                                               : (i < (int) stageNames.size() ? stageNames[(size_t) i] : juce::String());
        // Pads by bytes, not characters as padRight does, so "é" counts as 2. A name over 10 bytes
        // is not shortened and pushes the figures to the right.
        const int padding = juce::jmax (0, 10 - (int) name.getNumBytesAsUTF8());
        const auto line = name + juce::String::repeatedString (" ", padding) + " "
                          + padLeft (fixedText (figures.means[(size_t) i], 1), 7) + "% "
                          + padLeft (fixedText (figures.peaks[(size_t) i], 0), 7) + "%";
        // One byte is kept back for the newline: 158 + 1 gives maxReportLineBytes.
        report << cutUtf8 (line, maxReportLineBytes - 1) << "\n";
    }
    report << "OVERRUNS " << figures.overruns << "\n";
    return report;
}

LoadBar LoadBar::forValue (float percent, float graphHeight)
{
    LoadBar bar;
    // Written as a negated "greater than" so that NaN also gives no bar.
    if (! (percent > 0.01f))
        return bar;
    // In a graph 70 high, 75 % gives 35, and 150 % or 300 % both give 70.
    bar.height = graphHeight * juce::jlimit (0.0f, 1.0f, percent / 150.0f);
    bar.over = percent > 100.0f;
    return bar;
}

bool isWarmMean (float percent)
{
    // Compares the unrounded value: 50.04 is warm though it is shown as "50.0", while exactly 50
    // is not.
    return percent > 50.0f;
}

bool isWarmPeak (float percent)
{
    return percent > 100.0f;
}

} // namespace keldaworks::appkit
