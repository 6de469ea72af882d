/*
 * Draws a live load panel and handles clicks on its two buttons. A 15 Hz timer asks for a repaint,
 * and paint() pulls a new LoadSnapshot through figures(), so no load figures are kept between
 * frames. The stage count is fixed in the constructor and sets both the panel's height and the
 * number of rows read later. Painting and hit testing use the same area functions, so a button
 * reacts exactly where it is drawn.
 */
#include "appkit/LoadPanel.h"

#include "appkit/ChromeFonts.h"
#include "appkit/Clipboard.h"
#include "appkit/NumberText.h"
#include "appkit/TrackedText.h"

namespace keldaworks::appkit
{

namespace
{
constexpr int rowHeight = 24;
constexpr int graphHeight = 70;
// At 15 ticks a second, 24 ticks keep COPIED on the button for about 1.6 seconds.
constexpr int copiedFlashTicks = 24;
constexpr int nameWidth = 92, meanWidth = 56, worstWidth = 52;
} // namespace

LoadPanel::LoadPanel (LoadSource* sourceToShow, Config configToUse)
    : source (sourceToShow),
      config (std::move (configToUse)),
      stages (sourceToShow != nullptr ? juce::jlimit (0, maxLoadStages, sourceToShow->stageCount()) : 0)
{
    // The height must hold every area below: with 3 stages it is 264, the overruns line ends at y
    // 230 and the buttons start at 232, so only 2 pixels are spare. Without a source `stages` is 0
    // and the total row is still drawn.
    setSize (340, rowHeight * (stages + 8));
    startTimerHz (15);
}

LoadPanel::~LoadPanel()
{
    // Members are destroyed before the Timer base, so the ticks are stopped while the members
    // still exist.
    stopTimer();
}

LoadSnapshot LoadPanel::figures() const
{
    // get() gives null once the source is deleted; read() then returns zeros for the same number
    // of rows, so the layout does not change.
    return LoadSnapshot::read (source.get(), stages);
}

juce::String LoadPanel::copyReport() const
{
    // Reads new figures instead of reusing the last painted ones, so the report can be slightly
    // newer than the screen.
    return loadReport (config.title, config.stageNames, config.totalLabel, figures());
}

juce::Rectangle<int> LoadPanel::content() const
{
    return { 12, 6, juce::jmax (0, getWidth() - 24), juce::jmax (0, getHeight() - 12) };
}

juce::Rectangle<int> LoadPanel::graphArea() const
{
    auto area = content();
    area.removeFromTop (rowHeight);
    return area.removeFromTop (graphHeight);
}

juce::Rectangle<int> LoadPanel::rowArea (int row) const
{
    // Row 0 starts at y 108 (6 + 24 + 70 + 8), and `row == stages` is the total. overrunsArea()
    // skips the same offset plus stages + 1 rows, so both must change together.
    auto area = content();
    area.removeFromTop (rowHeight + graphHeight + 8);
    area.removeFromTop (rowHeight * row);
    return area.removeFromTop (rowHeight);
}

juce::Rectangle<int> LoadPanel::overrunsArea() const
{
    auto area = content();
    area.removeFromTop (rowHeight + graphHeight + 8 + rowHeight * (stages + 1));
    return area.removeFromTop (26);
}

juce::Rectangle<int> LoadPanel::resetButtonArea() const
{
    const auto c = content();
    return { c.getX(), getHeight() - 6 - 26, juce::jmin (c.getWidth(), 90), 26 };
}

juce::Rectangle<int> LoadPanel::copyButtonArea() const
{
    const auto c = content();
    const int w = juce::jmin (c.getWidth(), 90);
    return { c.getRight() - w, getHeight() - 6 - 26, w, 26 };
}

void LoadPanel::paint (juce::Graphics& g)
{
    const auto& colours = config.colours;
    // One snapshot serves the whole frame, so the source is not read again between the graph, the
    // rows and the overruns.
    const auto shown = figures();
    const auto area = content();

    // Heading and column header.
    const juce::Rectangle<float> headerRow ((float) area.getX(), (float) area.getY(), (float) area.getWidth(), (float) rowHeight);
    g.setColour (colours[0]);
    drawTracked (g, chromeFont (13.0f), config.heading, headerRow, juce::Justification::centredLeft, 0.15f);
    g.setColour (colours[1]);
    drawTracked (g, chromeFont (11.0f), config.columnHeader, headerRow, juce::Justification::centredRight, 0.1f);

    // The last twelve seconds, oldest on the left; the line marks 100 %.
    const auto graph = graphArea().toFloat();
    g.setColour (colours[3]);
    g.fillRoundedRectangle (graph, 3.0f);
    g.setColour (colours[6]);
    // 100 % lies at two thirds of the height because LoadBar::forValue puts 150 % at the top; the
    // two scales must stay in step.
    g.fillRect (graph.getX(), graph.getBottom() - graph.getHeight() * 2.0f / 3.0f, graph.getWidth(), 1.0f);
    const float barWidth = graph.getWidth() / (float) LoadSource::historySlots;
    for (int i = 0; i < LoadSource::historySlots; ++i)
    {
        const auto bar = LoadBar::forValue (shown.history[(size_t) i], graph.getHeight());
        if (bar.height <= 0.0f)
            continue;
        g.setColour (bar.over ? colours[9] : colours[7].withAlpha (0.75f));
        g.fillRect (graph.getX() + (float) i * barWidth, graph.getBottom() - bar.height, juce::jmax (1.0f, barWidth), bar.height);
    }

    // One row per stage, then the total.
    const int barSpan = juce::jmax (0, area.getWidth() - 212);
    for (int i = 0; i <= shown.stages; ++i)
    {
        const bool total = i == shown.stages;
        const auto row = rowArea (i);
        const auto name = total ? config.totalLabel
                                : (i < (int) config.stageNames.size() ? config.stageNames[(size_t) i] : juce::String());
        const auto nameColour = total ? colours[0] : colours[1];
        const float mean = shown.means[(size_t) i], peak = shown.peaks[(size_t) i];

        g.setColour (nameColour);
        drawTracked (g, chromeFont (11.0f), name, row.withWidth (nameWidth).toFloat(), juce::Justification::centredLeft, 0.1f);

        const juce::Rectangle<float> track ((float) (row.getX() + nameWidth + 6), (float) (row.getY() + 8), (float) barSpan,
                                            (float) (row.getHeight() - 16));
        g.setColour (colours[5]);
        g.fillRoundedRectangle (track, 2.0f);
        // jlimit would pass NaN through, as its comparisons are all false, so NaN becomes an empty
        // bar here while the text still reads "nan %". A mean of 25 % fills 26 of 104 pixels.
        const float fill = track.getWidth() * juce::jlimit (0.0f, 1.0f, std::isnan (mean) ? 0.0f : mean / 100.0f);
        if (fill > 0.0f)
        {
            g.setColour (total ? colours[7] : colours[8].withAlpha (0.8f));
            g.fillRoundedRectangle (track.withWidth (fill), 2.0f);
        }

        g.setFont (chromeFont (13.0f));
        const int meanX = row.getX() + nameWidth + 6 + barSpan + 6;
        g.setColour (isWarmMean (mean) ? colours[9] : nameColour);
        g.drawText (fixedText (mean, 1) + " %", meanX, row.getY(), meanWidth, row.getHeight(), juce::Justification::centredRight,
                    false);
        g.setColour (isWarmPeak (peak) ? colours[9] : colours[2]);
        g.drawText (fixedText (peak, 0) + " %", meanX + meanWidth, row.getY(), worstWidth, row.getHeight(),
                    juce::Justification::centredRight, false);
    }

    g.setFont (chromeFont (13.0f));
    g.setColour (shown.overruns > 0 ? colours[9] : colours[1]);
    g.drawText ("Overruns " + juce::String (shown.overruns), overrunsArea(), juce::Justification::centredLeft, false);

    for (const auto& [button, text] : { std::pair<juce::Rectangle<int>, juce::String> { resetButtonArea(), "RESET" },
                                        { copyButtonArea(), copiedTicks > 0 ? "COPIED" : "COPY" } })
    {
        const auto face = button.toFloat().reduced (1.0f);
        g.setColour (colours[4]);
        g.fillRoundedRectangle (face, 4.0f);
        g.setColour (colours[6]);
        g.drawRoundedRectangle (face, 4.0f, 1.0f);
        g.setColour (colours[0]);
        drawTracked (g, chromeFont (11.0f), text, button.toFloat(), juce::Justification::centred, 0.1f);
    }
}

void LoadPanel::mouseDown (const juce::MouseEvent& e)
{
    const auto at = e.getPosition();
    // RESET is tested first, so it wins where the buttons overlap, which happens only when the
    // content is narrower than 180 pixels.
    if (resetButtonArea().contains (at))
    {
        if (auto* s = source.get())
            s->resetPeaks();
        repaint();
    }
    else if (copyButtonArea().contains (at))
    {
        copyToClipboard (copyReport());
        copiedTicks = copiedFlashTicks;
        repaint();
    }
}

void LoadPanel::timerCallback()
{
    if (copiedTicks > 0)
        --copiedTicks;
    // Repaints even when nothing is known to have changed, because painting is what reads the
    // source again.
    repaint();
}

CallOutHandle openLoadPanel (LoadSource& source, LoadPanel::Config config, juce::Component& parent, juce::Component& target)
{
    // The call-out takes over the panel, while the source stays with its owner. Target comes
    // before parent here, the reverse of this function's own parameters; both are Component&, so a
    // swap would still compile.
    return launchCallOutInside (std::make_unique<LoadPanel> (&source, std::move (config)), target, parent);
}

} // namespace keldaworks::appkit
