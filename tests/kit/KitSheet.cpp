/*
 * Paints one picture holding the maker's mark in several sizes and tints, the product icon, a
 * menu, font samples and every listed icon button in four states. drawKitSheet() takes most
 * positions from the KitSheetLayout functions, and the tests ask the same functions where to look,
 * so a changed rectangle moves the drawing and its check together. The menu is painted straight
 * through MenuLook without opening a window. Its colours come from kitMenuTheme(), which the test
 * of the real popup menu uses as well.
 */
#include "KitSheet.h"

#include "appkit/ChromeFonts.h"
#include "appkit/IconButton.h"
#include "appkit/MakerMark.h"
#include "appkit/Theme.h"
#include "appkit/chrome/MenuLook.h"

namespace lumeral::testing
{

namespace theme = keldaworks::appkit::theme;
using keldaworks::appkit::IconButton;

namespace
{
const juce::Colour kTints[] = { theme::lilacBright, theme::brandOrange, theme::accent,
                                theme::textDim, juce::Colour (0xff999999), juce::Colours::white };
// Has to match the number of entries in kTints: drawKitSheet() uses it as its loop bound and to
// recognise the last cell.
constexpr int kTintCount = 6;

// Calls the look's drawing methods row by row, as a popup menu would. The origin is moved to the
// area's corner and the clip cut to its size, so rows count from 0, 0 and can't spill over; the
// saved state undoes both on return.
void drawMenu (juce::Graphics& g, juce::Rectangle<int> area)
{
    keldaworks::appkit::chrome::MenuLook look (kitMenuTheme());

    juce::Graphics::ScopedSaveState state (g);
    g.setOrigin (area.getPosition());
    g.reduceClipRegion (area.withZeroOrigin());
    look.drawPopupMenuBackground (g, area.getWidth(), area.getHeight());

    struct Item { const char* text; bool separator, active, highlighted, ticked, sub, header; };
    const Item items[] = {
        { "FACTORY PRESETS", false, true, false, false, false, true },
        { "Default sound", false, true, false, true, false, false },
        { "Octave cloud", false, true, true, false, false, false },
        { "Fifth shimmer", false, true, false, false, false, false },
        { "", true, true, false, false, false, false },
        { "Copy A to B", false, false, false, false, false, false },
        { "Registers", false, true, false, false, true, false },
    };

    int y = 4;
    for (const auto& it : items)
    {
        int w = 0, h = 0;
        // The look decides each row's height from its text and whether it is a separator; -1
        // stands for no fixed standard height. The width it returns is not used, as rows span the
        // whole area.
        look.getIdealPopupMenuItemSize (it.text, it.separator, -1, w, h);
        const auto row = juce::Rectangle<int> (0, y, area.getWidth(), it.header ? h + 6 : h);
        if (it.header)
            look.drawPopupMenuSectionHeader (g, row, it.text);
        else
            look.drawPopupMenuItem (g, row, it.separator, it.active, it.highlighted, it.ticked, it.sub,
                                    it.text, it.sub ? "" : (it.highlighted ? "Ctrl+2" : ""), nullptr, nullptr);
        y += row.getHeight();
    }
}

void drawFonts (juce::Graphics& g, juce::Rectangle<int> area)
{
    // Each removeFromTop() cuts a strip off this copy, so the lines stack without any y
    // arithmetic: 42 + 42 + 24 = 108 px of the 130 passed in.
    auto a = area.toFloat();
    g.setColour (theme::lilacBright);
    g.setFont (keldaworks::appkit::chromeFontOrDefault (34.0f));
    g.drawText ("Tallowmere", a.removeFromTop (42), juce::Justification::centredLeft);
    g.setColour (juce::Colours::white);
    g.drawText ("Lumeral", a.removeFromTop (42), juce::Justification::centredLeft);
    g.setColour (theme::text);
    g.setFont (keldaworks::appkit::chromeFont (15.0f));
    // The literal is split before "ber" because a hex escape takes in every hex digit that
    // follows: b and e would otherwise become part of \x9c.
    g.drawText (juce::String::fromUTF8 ("DECAY 2.4 s  TONE 8.2 kHz  MIX 35 %  \xc3\x9c" "ber Perevirka: \xd0\x9f\xd0\xb5\xd1\x80\xd0\xb5\xd0\xb2\xd1\x96\xd1\x80\xd0\xba\xd0\xb0  \xc5\x9e\xc4\x9f\xc4\xb1 \xc8\x9b\xc8\x99"),
                a.removeFromTop (24), juce::Justification::centredLeft);
}
} // namespace

keldaworks::appkit::chrome::ChromeTheme kitMenuTheme()
{
    keldaworks::appkit::chrome::ChromeTheme chrome;
    chrome.background = juce::Colour (0xff1a1a26);
    chrome.text = theme::text;
    chrome.textDim = theme::textDim;
    chrome.accent = theme::accent;
    chrome.font = keldaworks::appkit::headerTypeface();
    chrome.kerning = 0.06f;
    return chrome;
}

juce::Rectangle<int> KitSheetLayout::markCell (int sizeIndex)
{
    // Cells stand side by side, each 24 px wider than its mark. After a first mark of 16 px the
    // second cell would start at 20 + 16 + 24 = 60. The index must be a valid one for markSizes.
    int x = 20;
    for (int i = 0; i < sizeIndex; ++i)
        x += markSizes[i] + 24;
    return { x, 20, markSizes[sizeIndex] + 24, 280 };
}

juce::Rectangle<int> KitSheetLayout::tintCell (int tintIndex)
{
    // Cells are 200 px wide at steps of 205, leaving 5 px between them; the sixth spans 1045 to
    // 1245.
    return { 20 + tintIndex * 205, 320, 200, 160 };
}

juce::Rectangle<int> KitSheetLayout::iconArea (int idIndex, int state)
{
    // Columns are icons and rows are states. The inset of 8 px on every side keeps neighbouring
    // buttons 16 px apart, so a check of one area doesn't pick up ink from the next.
    return { 340 + idIndex * iconCell + 8, 660 + state * iconCell + 8, iconCell - 16, iconCell - 16 };
}

juce::Rectangle<int> KitSheetLayout::menuArea() { return { 20, 500, 300, 150 }; }

juce::Rectangle<int> KitSheetLayout::productIconArea() { return { 960, 20, 280, 280 }; }

juce::Image drawKitSheet()
{
    juce::Image sheet (juce::Image::ARGB, KitSheetLayout::width, KitSheetLayout::height, true);
    juce::Graphics g (sheet);
    g.fillAll (theme::bgEditor);

    // The mark in white at every size the face may ask for.
    for (int i = 0; i < (int) std::size (KitSheetLayout::markSizes); ++i)
    {
        const auto cell = KitSheetLayout::markCell (i);
        const int s = KitSheetLayout::markSizes[i];
        // The mark may be null, in which case the cell keeps its plain background and the rest of
        // the sheet is still drawn.
        if (auto* mark = keldaworks::appkit::tintedMark (juce::Colours::white))
            mark->drawWithin (g, juce::Rectangle<int> (s, s).withCentre (cell.getCentre()).toFloat(),
                              juce::RectanglePlacement::centred, 1.0f);
    }

    g.drawImage (keldaworks::appkit::productIcon(), KitSheetLayout::productIconArea().toFloat(),
                 juce::RectanglePlacement::centred);

    // Tinted copies, small and large; the last one on a light ground.
    for (int t = 0; t < kTintCount; ++t)
    {
        const auto cell = KitSheetLayout::tintCell (t);
        if (t == kTintCount - 1)
        {
            g.setColour (juce::Colour (0xffe8e6f0));
            g.fillRect (cell);
        }
        // The last cell was just filled with a light colour, so it takes the dark bgRaised instead
        // of its entry in kTints.
        const auto* mark = keldaworks::appkit::tintedMark (t == kTintCount - 1 ? theme::bgRaised : kTints[t]);
        if (mark == nullptr)
            continue;
        // withCentre() replaces the position 20, 20, so only the size of 39 counts. The small mark
        // spans 14.5 to 53.5 px from the cell's left edge and stays clear of the large one, which
        // starts at 64.
        mark->drawWithin (g, juce::Rectangle<float> (20, 20, 39, 39).withCentre ({ (float) cell.getX() + 34.0f, (float) cell.getCentreY() }),
                          juce::RectanglePlacement::centred, 1.0f);
        mark->drawWithin (g, juce::Rectangle<float> ((float) cell.getX() + 64.0f, (float) cell.getY() + 10.0f, 130.0f, 140.0f),
                          juce::RectanglePlacement::centred, 1.0f);
    }

    drawMenu (g, KitSheetLayout::menuArea());
    drawFonts (g, { 340, 500, 920, 130 });

    // Every icon, in its four states: plain, hovered, framed, disabled.
    for (int i = 0; i < (int) std::size (KitSheetLayout::iconIds); ++i)
        for (int state = 0; state < 4; ++state)
        {
            // A new button for each cell, so no state carries over from the one before.
            IconButton button (KitSheetLayout::iconIds[i]);
            button.framed = state == 2;
            button.setEnabled (state != 3);
            const auto area = KitSheetLayout::iconArea (i, state);
            // The bounds start at 0, 0 because the shifted origin below does the placing.
            button.setBounds (area.withZeroOrigin());
            if (state == 1)
                button.setState (juce::Button::buttonOver);
            // Restores the origin at the end of each round; without it the offsets of successive
            // cells would add up.
            juce::Graphics::ScopedSaveState saved (g);
            g.setOrigin (area.getPosition());
            button.paintEntireComponent (g, false);
        }

    return sheet;
}

} // namespace lumeral::testing
