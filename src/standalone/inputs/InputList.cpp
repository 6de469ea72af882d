/*
 * Lays out and draws a grid of input rows and turns a press on a row into a callback. The
 * constructor fixes the grid and the component's size, `resized` centres the columns, and `cellOf`
 * maps a channel to its rectangle. Painting and hit testing both go through `cellOf`, so what is
 * drawn and what reacts to a press stay aligned. Choice, mark and level are fetched through the
 * stored functions during each paint, which the timer requests.
 */
#include "standalone/inputs/InputList.h"

#include <cmath>

namespace keldaworks::appkit
{

namespace
{
constexpr int kSideMargin = 18;
constexpr int kMarkWidth = 18;
constexpr int kMarkGap = 6;
constexpr int kNameInset = 10;
constexpr int kNameWidth = 44;
constexpr int kMeterInset = 58;
constexpr int kMeterEndGap = 12;
constexpr int kMeterTop = 11;
constexpr float kMeterHeight = 6.0f;
constexpr float kMeterMinWidth = 6.0f;
constexpr float kMeterCorner = 3.0f;
constexpr float kFrameCorner = 4.0f;
} // namespace

// The grid members are computed from one another, so their declaration order in the class matters:
// `numInputs`, then `columns`, then `rows`. Both divisions round up: 10 channels give (10 + 7) / 8
// = 2 columns and (10 + 1) / 2 = 5 rows, which spreads them 5 and 5 instead of 8 and 2.
InputList::InputList (const juce::String& listTitle, int channelCount, InputListStyle listStyle, IsChosen chosen,
                      Mark sideMark, Level channelLevel, OnClick click)
    : title (listTitle),
      numInputs (juce::jlimit (1, maxChannels, channelCount)),
      columns ((numInputs + 7) / 8),
      rows ((numInputs + columns - 1) / columns),
      style (std::move (listStyle)),
      isChosen (std::move (chosen)),
      mark (std::move (sideMark)),
      level (std::move (channelLevel)),
      onClick (std::move (click))
{
    // Measured through the member `style`, because the parameter has already been moved from. The
    // 36 added below is the side margin of 18 on both sides, so a long title widens the list
    // instead of being cut.
    const auto titleWidth = juce::roundToInt (style.textWidth (title.toUpperCase(), style.font (style.fontHeight)));
    setSize (std::max (columns * cellWidth + 20, titleWidth + 36), rows * cellHeight + 48);
    resized();
    startTimerHz (30);
}

InputList::~InputList()
{
    // Ends the repaint ticks before the members that painting reads are destroyed.
    stopTimer();
}

void InputList::resized()
{
    // A wide title can make the list wider than its columns. With 2 columns and the minimum width
    // of 332, the offset is (332 - 312) / 2 = 10.
    xOffset = (getWidth() - columns * cellWidth) / 2;
}

juce::Rectangle<int> InputList::cellOf (int channel) const noexcept
{
    // Channels run down a column first: with 5 rows, channel 7 lands in column 1, row 2. The
    // channel is not range checked.
    return { (channel / rows) * cellWidth + xOffset, (channel % rows) * cellHeight + listTop, cellWidth, cellHeight };
}

void InputList::paint (juce::Graphics& g)
{
    g.fillAll (style.background);

    const auto font = style.font (style.fontHeight);
    g.setColour (style.title);
    style.drawText (g, title.toUpperCase(),
                    juce::Rectangle<int> (kSideMargin, 0, std::max (0, getWidth() - 2 * kSideMargin),
                                          std::min (getHeight(), listTop))
                        .toFloat(),
                    font, juce::Justification::centredLeft);

    for (int i = 0; i < numInputs; ++i)
        paintRow (g, font, i);
}

void InputList::paintRow (juce::Graphics& g, const juce::Font& font, int channel) const
{
    const auto cell = cellOf (channel);
    const int x = cell.getX();
    const int y = cell.getY();

    auto textColour = style.text;
    if (isChosen != nullptr && isChosen (channel))
    {
        const auto frame = juce::Rectangle<int> (x + 2, y + 2, cellWidth - 4, cellHeight - 4).toFloat();
        g.setColour (style.chosenFill);
        g.fillRoundedRectangle (frame, kFrameCorner);
        g.setColour (style.chosenText);
        g.drawRoundedRectangle (frame, kFrameCorner, 1.0f);
        textColour = style.chosenText;
    }

    g.setColour (textColour);
    style.drawText (g, "IN " + juce::String (channel + 1),
                    juce::Rectangle<int> (x + kNameInset, y, kNameWidth, cellHeight).toFloat(), font,
                    juce::Justification::centredLeft);

    const int u = x + kMeterInset;
    // Room for mark and meter together: 156 - 58 - 12 = 86 pixels.
    int w = std::max (0, std::max (0, (x + cellWidth) - u) - kMeterEndGap);

    const auto m = mark != nullptr ? mark (channel) : juce::String();
    if (m.isNotEmpty())
    {
        const int a = std::min (w, kMarkWidth);
        style.drawText (g, m, juce::Rectangle<int> (u + w - a, y, a, cellHeight).toFloat(), font,
                        juce::Justification::centredRight);
        // The mark takes its width and a gap off the meter's right end, so 86 becomes 68 and then
        // 62. Each subtraction is capped at what is left, which keeps the width from going
        // negative.
        w -= a;
        w -= std::min (w, kMarkGap);
    }

    const auto meterY = static_cast<float> (y + kMeterTop);
    g.setColour (style.meterTrack);
    g.fillRoundedRectangle (static_cast<float> (u), meterY, static_cast<float> (w), kMeterHeight, kMeterCorner);

    const float peak = level != nullptr ? level (channel) : 0.0f;
    // Silence gets a fixed low value because the logarithm of 0 is not finite.
    const float db = peak > 0.0f ? 20.0f * std::log10 (peak) : -200.0f;
    // Maps the floor to 0 and full scale to 1, so the floor has to lie below 0 dB. With a floor of
    // -60, a peak of 0.5 is about -6 dB and fills about 0.9 of the track. Levels above full scale
    // are limited to the track's width below, while the hot colour is still chosen from the
    // unlimited dB value.
    const float fraction = (db - style.meterFloorDb) / (0.0f - style.meterFloorDb);
    if (fraction >= 0.0f && std::min (1.0f, fraction) > 0.0f)
    {
        const float barWidth = std::max (static_cast<float> (w) * std::min (1.0f, fraction), kMeterMinWidth);
        g.setColour (db >= style.meterHotDb ? style.meterHot : style.meterFill);
        g.fillRoundedRectangle (static_cast<float> (u), meterY, barWidth, kMeterHeight, kMeterCorner);
    }
}

void InputList::mouseDown (const juce::MouseEvent& event)
{
    const auto at = event.getPosition();
    for (int i = 0; i < numInputs; ++i)
    {
        if (! cellOf (i).contains (at))
            continue;

        // The click may rebuild or close whatever holds this list: call through a copy and
        // only touch the list again when it still exists.
        const auto click = onClick;
        // Becomes null if the callback deletes this list.
        const juce::Component::SafePointer<InputList> self (this);
        if (click != nullptr)
            click (i, event.mods);
        if (self != nullptr)
            self->repaint();
        // Leaves without another loop test, which would read `numInputs` from a list that may be
        // gone.
        return;
    }
}

std::unique_ptr<InputList> makeInputList (const juce::String& title, int channelCount, InputListStyle style,
                                          InputList::IsChosen isChosen, InputList::Mark mark,
                                          InputList::Level level, InputList::OnClick onClick)
{
    return std::make_unique<InputList> (title, channelCount, std::move (style), std::move (isChosen),
                                        std::move (mark), std::move (level), std::move (onClick));
}

} // namespace keldaworks::appkit
