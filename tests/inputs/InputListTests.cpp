/*
 * Checks the input list by its geometry, its painted pixels and the clicks it passes on, without
 * putting it in a window. Lists are painted into an image, and presses go directly to mouseDown in
 * the list's own coordinates. A recording style draws each text as a solid box and notes its area,
 * so that expected positions can be given to the pixel. The style's functions point back at the
 * recording, which therefore has to stay in place for as long as its list is used.
 */
#include "standalone/inputs/InputList.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using keldaworks::appkit::InputList;
using keldaworks::appkit::InputListStyle;
using keldaworks::appkit::makeInputList;

namespace
{
// One call to the style's drawText, with the area in the list's coordinates.
struct DrawnText
{
    juce::String text;
    juce::Rectangle<float> area;
    juce::Justification justification;
};

/** A style whose colours are easy to tell apart in pixels, and whose texts are drawn as solid
    boxes in the current colour and recorded, so a test sees what was written where and in which
    colour without depending on the fonts of the machine. */
struct RecordingStyle
{
    // Every text is reported as titleWidth wide, whatever it says. The default of 10 is too narrow
    // to affect the list's width, so only a test that passes more sees the title widen it.
    explicit RecordingStyle (float titleWidth = 10.0f)
    {
        style.background = juce::Colour (0xff000000);
        style.title = juce::Colour (0xff202020);
        style.text = juce::Colour (0xff00ff00);
        style.chosenText = juce::Colour (0xffff0000);
        style.chosenFill = juce::Colour (0xff0000ff);
        style.meterTrack = juce::Colour (0xff404040);
        style.meterFill = juce::Colour (0xffffff00);
        style.meterHot = juce::Colour (0xffff00ff);
        // Filling the area uses whatever colour the list set just before, which is how a pixel
        // inside a text's box reveals the text's colour.
        style.drawText = [this] (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                                 const juce::Font&, juce::Justification j)
        {
            drawn.push_back ({ text, area, j });
            g.fillRect (area);
        };
        style.textWidth = [this, titleWidth] (const juce::String& text, const juce::Font&)
        {
            measured.add (text);
            return titleWidth;
        };
    }

    // Gives the first match, or null if the text was never drawn. The pointer leads into the
    // vector, so painting again may leave it dangling.
    const DrawnText* find (const juce::String& text) const
    {
        for (const auto& d : drawn)
            if (d.text == text)
                return &d;
        return nullptr;
    }

    InputListStyle style;
    std::vector<DrawnText> drawn;
    juce::StringArray measured;
};

// Functions that are left out stay empty, and the list has to manage without them. The title is in
// mixed case so that its change to upper case can be seen.
std::unique_ptr<InputList> listOf (int count, const InputListStyle& style, InputList::IsChosen chosen = {},
                                   InputList::Mark mark = {}, InputList::Level level = {},
                                   InputList::OnClick click = {})
{
    return makeInputList ("Scarlett 4i4", count, style, std::move (chosen), std::move (mark), std::move (level),
                          std::move (click));
}

// The image has exactly the list's size and starts out transparent, so even the background colour
// has to come from the list.
juce::Image paintOf (InputList& list)
{
    juce::Image image (juce::Image::ARGB, list.getWidth(), list.getHeight(), true);
    juce::Graphics g (image);
    list.paintEntireComponent (g, false);
    return image;
}

// Skips JUCE's own hit testing, so positions outside the cells reach the list too and it has to
// turn them down itself.
void press (InputList& list, int x, int y, juce::ModifierKeys mods = {})
{
    const auto at = juce::Point<float> (static_cast<float> (x), static_cast<float> (y));
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f,
                                  0.0f, &list, &list, now, at, now, 1, false);
    list.mouseDown (event);
}
} // namespace

TEST (InputList, ColumnsRowsAndSizeFollowTheChannelCount)
{
    struct Case
    {
        int count, inputs, columns, rows, width, height;
    };
    // The count is held between 1 and 64, so 0 is laid out as 1 and 100 as 64. A column is added
    // for every eight inputs begun, and the rows are shared out evenly: 17 inputs need 3 columns
    // and 17 / 3 rounded up, 6 rows. Width is 156 per column plus 20 (3 x 156 + 20 = 488), height
    // 28 per row plus 48 (6 x 28 + 48 = 216).
    const Case cases[] {
        { 0, 1, 1, 1, 176, 76 },     { 1, 1, 1, 1, 176, 76 },      { 2, 2, 1, 2, 176, 104 },
        { 8, 8, 1, 8, 176, 272 },    { 9, 9, 2, 5, 332, 188 },     { 17, 17, 3, 6, 488, 216 },
        { 64, 64, 8, 8, 1268, 272 }, { 100, 64, 8, 8, 1268, 272 },
    };
    for (const auto& c : cases)
    {
        RecordingStyle recording;
        const auto list = listOf (c.count, recording.style);
        EXPECT_EQ (list->getNumInputs(), c.inputs) << c.count;
        EXPECT_EQ (list->getColumns(), c.columns) << c.count;
        EXPECT_EQ (list->getRows(), c.rows) << c.count;
        EXPECT_EQ (list->getWidth(), c.width) << c.count;
        EXPECT_EQ (list->getHeight(), c.height) << c.count;
    }

    // Nine inputs: input 6 heads the second column, centred in the list's width.
    RecordingStyle recording;
    const auto nine = listOf (9, recording.style);
    // Cells begin 10 px from the left and below a title band of 38 px.
    EXPECT_EQ (nine->cellOf (0), juce::Rectangle<int> (10, 38, 156, 28));
    EXPECT_EQ (nine->cellOf (4), juce::Rectangle<int> (10, 38 + 4 * 28, 156, 28));
    // Channels run down a column before the next begins: 0 to 4 fill the first, and channel 5
    // starts at 10 + 156 = 166.
    EXPECT_EQ (nine->cellOf (5), juce::Rectangle<int> (166, 38, 156, 28));
    EXPECT_EQ (nine->cellOf (8), juce::Rectangle<int> (166, 38 + 3 * 28, 156, 28));
}

TEST (InputList, AWideTitleWidensTheListAndIsMeasuredInUpperCase)
{
    RecordingStyle recording (200.4f);
    const auto list = listOf (2, recording.style);
    EXPECT_EQ (recording.measured, juce::StringArray ("SCARLETT 4I4"));
    // The title keeps 18 px on either side: 200.4 + 36 is 236.4, taken as 236.
    EXPECT_EQ (list->getWidth(), 236);
    EXPECT_EQ (list->getHeight(), 104);
    // The column keeps its 156 px and is centred in the wider list: (236 - 156) / 2 = 40.
    EXPECT_EQ (list->cellOf (1), juce::Rectangle<int> (40, 66, 156, 28));

    // The default measure is a real width, growing with the text.
    const InputListStyle plain;
    const auto font = plain.font (plain.fontHeight);
    // Only the order of the widths is compared, since the real numbers depend on the machine's
    // fonts.
    EXPECT_GT (plain.textWidth ("A LONGER TITLE", font), plain.textWidth ("TITLE", font));
    EXPECT_GT (plain.textWidth ("TITLE", font), 0.0f);
}

TEST (InputList, PaintsNamesFramesMarksAndMeters)
{
    // Channel 0: chosen, 0 dB, marked "L". Channel 1: -60 dB, the floor. Channel 2: just above
    // the floor, marked "+". Channel 3: chosen, -6 dB, marked "LR".
    const std::map<int, float> levels { { 0, 1.0f }, { 1, 0.001f }, { 2, 0.00101f }, { 3, 0.5f } };
    const std::map<int, juce::String> marks { { 0, "L" }, { 2, "+" }, { 3, "LR" } };
    RecordingStyle recording;
    const auto& s = recording.style;
    // Channel 1 gets an empty mark and so keeps the full meter. The level lookup throws for a
    // channel outside the map, so the list may ask only about its own four.
    const auto list = listOf (
        4, s, [] (int c) { return c == 0 || c == 3; },
        [&] (int c) { return marks.count (c) ? marks.at (c) : juce::String(); },
        [&] (int c) { return levels.at (c); });
    const auto image = paintOf (*list);
    const auto pixel = [&] (int x, int y) { return image.getPixelAt (x, y); };

    // The title, upper case, left in the band above the rows.
    const auto* title = recording.find ("SCARLETT 4I4");
    ASSERT_NE (title, nullptr);
    EXPECT_EQ (title->area, juce::Rectangle<float> (18, 0, 176 - 36, 38));
    EXPECT_EQ (title->justification, juce::Justification (juce::Justification::centredLeft));
    EXPECT_EQ (pixel (60, 19), s.title);

    for (int c = 0; c < 4; ++c)
    {
        const auto cell = list->cellOf (c);
        // Within a cell the name takes 10 to 54 px and the meter starts at 58, which is u. Ending
        // 12 px before the cell's edge leaves it 156 - 58 - 12 = 86 px.
        const int x = cell.getX(), y = cell.getY(), u = x + 58;
        const bool chosen = (c == 0 || c == 3);
        const auto rowText = chosen ? s.chosenText : s.text;
        SCOPED_TRACE ("channel " + std::to_string (c));

        const auto* name = recording.find ("IN " + juce::String (c + 1));
        ASSERT_NE (name, nullptr);
        EXPECT_EQ (name->area, juce::Rectangle<float> (x + 10, y, 44, 28));
        EXPECT_EQ (name->justification, juce::Justification (juce::Justification::centredLeft));
        EXPECT_EQ (pixel (x + 30, y + 14), rowText);

        // The tick frame: filled inside, outlined in the chosen colour, absent when not chosen.
        EXPECT_EQ (pixel (x + 5, y + 14), chosen ? s.chosenFill : s.background);
        // The outline's edge is blended with its surroundings, so a clear amount of red is enough.
        // Neither the background nor the blue fill has any red of its own.
        if (chosen)
            EXPECT_GT (pixel (x + 80, y + 2).getRed(), 100);
        else
            EXPECT_EQ (pixel (x + 80, y + 2), s.background);

        // A mark takes the meter's last 18 px and a 6 px gap; without one the meter is 86 px.
        int meterWidth = 86;
        if (marks.count (c))
        {
            const auto* m = recording.find (marks.at (c));
            ASSERT_NE (m, nullptr);
            EXPECT_EQ (m->area, juce::Rectangle<float> (u + 68, y, 18, 28));
            EXPECT_EQ (m->justification, juce::Justification (juce::Justification::centredRight));
            EXPECT_EQ (pixel (u + 77, y + 14), rowText);
            meterWidth = 62;
        }
        // Close to the right end only the full bar of channel 0 still shows; on channel 3 the bar
        // stops at about 56 of 62 px, leaving the track visible.
        EXPECT_EQ (pixel (u + meterWidth - 4, y + 14), c == 0 ? s.meterHot : s.meterTrack);
        // Two pixels past the end there must be no track, which proves that the meter really
        // became shorter to make room for a mark.
        EXPECT_NE (pixel (u + meterWidth + 2, y + 14), s.meterTrack);
    }

    // Reads a pixel dx px from the meter's left end, at half the row's height.
    const auto at = [&] (int c, int dx) { return pixel (list->cellOf (c).getX() + 58 + dx, list->cellOf (c).getY() + 14); };
    EXPECT_EQ (at (0, 3), s.meterHot);   // 0 dB: hot and full
    EXPECT_EQ (at (1, 3), s.meterTrack); // the floor: no bar at all
    // The bar follows the level in dB from -60 to 0. 0.00101 is about -59.9 dB, less than a tenth
    // of a pixel in 62, so without a least width it would not be seen at all.
    EXPECT_EQ (at (2, 3), s.meterFill);  // just above the floor: the 6 px least bar
    EXPECT_EQ (at (2, 9), s.meterTrack);
    // 0.9 x 62 is 55.8 px, so the pixel at 50 lies inside the bar and the one at 58 beyond it.
    EXPECT_EQ (at (3, 50), s.meterFill); // -6 dB: 90 % of 62 px, below the hot level
    EXPECT_EQ (at (3, 58), s.meterTrack);
}

TEST (InputList, ClicksReachTheirChannelWithTheirModifiers)
{
    std::vector<std::pair<int, juce::ModifierKeys>> clicks;
    RecordingStyle recording;
    const auto list = listOf (9, recording.style, {}, {}, {},
                              [&] (int c, const juce::ModifierKeys& m) { clicks.emplace_back (c, m); });

    press (*list, 10, 38);                                          // top-left corner of channel 0
    // A cell of 156 by 28 px ends at offsets 155 and 27, so this is the last pixel that still
    // belongs to channel 0.
    press (*list, 10 + 155, 38 + 27, juce::ModifierKeys::shiftModifier); // its far corner
    press (*list, 166, 38, juce::ModifierKeys::altModifier);         // channel 5
    press (*list, 166 + 10, 38 + 3 * 28 + 5);                        // channel 8
    // Cells start at x = 10, so this press misses by a single pixel.
    press (*list, 9, 40);                                           // left of the cells
    press (*list, 20, 37);                                          // in the title band
    // The second column ends at 166 + 156 = 322, and the right edge itself no longer counts.
    press (*list, 322, 40);                                         // right of the cells
    // The position would be channel 9 by its column and row, but the list ends at channel 8, so it
    // must not be reported.
    press (*list, 170, 38 + 4 * 28 + 5);                            // the empty slot under channel 8

    // Eight presses were made; the four that missed the cells must leave no entry.
    ASSERT_EQ (clicks.size(), 4u);
    EXPECT_EQ (clicks[0].first, 0);
    EXPECT_FALSE (clicks[0].second.isShiftDown());
    EXPECT_EQ (clicks[1].first, 0);
    EXPECT_TRUE (clicks[1].second.isShiftDown());
    EXPECT_FALSE (clicks[1].second.isAltDown());
    EXPECT_EQ (clicks[2].first, 5);
    EXPECT_TRUE (clicks[2].second.isAltDown());
    EXPECT_EQ (clicks[3].first, 8);
}

TEST (InputList, AClickThatDeletesTheListIsSafe)
{
    RecordingStyle recording;
    std::unique_ptr<InputList> list;
    int clicked = -1;
    // The list is destroyed while its own mouseDown is still running, so it must not touch any of
    // its members once the click function has been called.
    list = listOf (2, recording.style, {}, {}, {}, [&] (int c, const juce::ModifierKeys&)
    {
        // Noted before the reset, because the function may be destroyed together with the list
        // that holds it.
        clicked = c;
        list.reset();
    });
    // The owner is emptied during the press, so the list is reached through a plain pointer, which
    // must not be used afterwards.
    auto* raw = list.get();
    // 38 + 28 + 5 = 71 lies in the second row, hence channel 1.
    press (*raw, 20, 38 + 28 + 5);
    EXPECT_EQ (clicked, 1);
    EXPECT_EQ (list, nullptr);
}

TEST (InputList, RowsWithoutFunctionsDrawAsNotChosenAndSilent)
{
    RecordingStyle recording;
    const auto list = listOf (1, recording.style);
    const auto image = paintOf (*list);
    const auto cell = list->cellOf (0);
    // The colour of a row that is not chosen, as there is no function to say otherwise.
    EXPECT_EQ (image.getPixelAt (cell.getX() + 30, cell.getY() + 14), recording.style.text);
    // This is 3 px into the meter, where even the least bar would show; seeing the track means
    // that a missing level counts as silence.
    EXPECT_EQ (image.getPixelAt (cell.getX() + 61, cell.getY() + 14), recording.style.meterTrack);
    press (*list, cell.getX() + 1, cell.getY() + 1); // no click function: nothing happens
}
