/*
 * Lays out and paints the badge's panel from two sources: names, colours and texts copied at
 * construction, and figures fetched from the live badge on each paint. The timer only asks for a
 * repaint, so no figures are kept between paints.
 */
#include "appkit/PerfBadgePanel.h"

#include "appkit/PerfTexts.h"

namespace keldaworks::appkit
{

PerfBadge::Panel::Panel (PerfBadge& owner)
    : badge (&owner),
      stages (owner.config().stages),
      title (owner.config().title),
      tooltip (owner.config().tooltip),
      textColour (owner.config().textColour)
{
    // Uses the panel's own copy, which the initialiser list has already filled.
    const auto size = sizeFor ((int) stages.size());
    setSize (size.x, size.y);
    startTimerHz (20);
}

PerfBadge::Panel::~Panel()
{
    stopTimer();
}

juce::Point<int> PerfBadge::Panel::sizeFor (int stageCount)
{
    // The rows take 12 + 18 + 16 + 6 + 4 + 22 = 78 and 20 per stage, which leaves 20 at the
    // bottom. Change this together with the heights in paint; two stages give 138.
    return { 236, 98 + 20 * juce::jmax (0, stageCount) };
}

void PerfBadge::Panel::drawLoadRow (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& label, float value,
                                    juce::Colour barColour, bool bold) const
{
    g.setFont (juce::Font (11.0f, bold ? juce::Font::bold : juce::Font::plain));
    const int labelWidth = juce::jmin (area.getWidth(), 60);
    g.setColour (textColour);
    g.drawText (label, area.withWidth (labelWidth), juce::Justification::centredLeft, false);

    const int valueWidth = juce::jmin (area.getWidth() - labelWidth, 44);
    g.drawText (perf::loadText (value), area.withTrimmedLeft (area.getWidth() - valueWidth), juce::Justification::centredRight,
                false);

    // A panel row is 236 - 28 = 208 wide, so the bar gets 208 - 60 - 44 - 8 = 96, with a gap of 4
    // on either side.
    const int barWidth = juce::jmax (1, area.getWidth() - labelWidth - valueWidth - 8);
    const juce::Rectangle<float> bar ((float) (area.getX() + labelWidth + 4), (float) (area.getY() + (area.getHeight() - 6) / 2),
                                      (float) barWidth, 6.0f);
    g.setColour (juce::Colour (0x33ffffff));
    g.fillRoundedRectangle (bar, 3.0f);
    // 12.5 % of a 96-wide bar fills 12.
    const float fill = bar.getWidth() * perf::barFill (value);
    if (fill > 0.0f)
    {
        g.setColour (barColour);
        g.fillRoundedRectangle (bar.withWidth (fill), 3.0f);
    }
}

void PerfBadge::Panel::paint (juce::Graphics& g)
{
    int latency = 0;
    float ms = 0.0f, total = 0.0f;
    std::vector<float> loads;
    // The safe pointer turns null when the badge is deleted, and the zeros above stay.
    if (auto* b = badge.getComponent())
    {
        latency = b->latencySamples;
        ms = b->latencyMs;
        total = b->loadPercent;
        loads = b->stageLoads;
    }

    auto area = getLocalBounds().withTrimmedLeft (14).withTrimmedRight (14).withTrimmedTop (12);
    // Each call cuts a strip off what is left, so the order of calls is the layout.
    const auto row = [&area] (int height) { return area.removeFromTop (juce::jmin (height, area.getHeight())); };

    g.setColour (textColour);
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.drawText (title, row (18), juce::Justification::centredLeft, false);

    g.setColour (juce::Colour (0xff9a9aa4));
    g.setFont (juce::Font (11.0f));
    g.drawText (perf::latencyLine (latency, ms), row (16), juce::Justification::centredLeft, false);

    row (6);
    // A stage without a load yet shows 0; surplus loads are ignored.
    for (size_t i = 0; i < stages.size(); ++i)
        drawLoadRow (g, row (20), stages[i].name, i < loads.size() ? loads[i] : 0.0f, stages[i].colour, false);

    row (4);
    drawLoadRow (g, row (22), "Total", total, juce::Colour (0xffd0d0d8), true);
}

} // namespace keldaworks::appkit
