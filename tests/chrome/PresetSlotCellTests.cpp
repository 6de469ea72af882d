// The preset slot cell without a window: stepping through the presets, fitting the name, the
// widest name the header is told, and where the edited dot goes.

#include "ChromeFixtures.h"

#include "appkit/ChromeFonts.h"
#include "appkit/TrackedText.h"
#include "appkit/Theme.h"
#include "appkit/chrome/PresetSlotCell.h"
#include "appkit/chrome/TextFitting.h"

#include <gtest/gtest.h>

namespace
{
using namespace keldaworks::appkit;
using namespace keldaworks::appkit::chrome;
using presetmenu::Step;
using lumeral::testing::factoryPresets;

TEST (PresetStepping, StepsThroughDefaultPresetsAndExtrasWrappingBothWays)
{
    struct Case
    {
        const char* what;
        presetmenu::State state;
        Step previous, next;
    };
    auto withExtras = factoryPresets (2, 2);
    withExtras.extras = { "Mine", "Yours" };
    auto onExtra = withExtras;
    onExtra.kind = 3;
    onExtra.name = "Yours";
    auto unknownExtra = onExtra;
    unknownExtra.name = "Theirs";

    // Two groups listed out of order: each group's presets are stepped together, in group order.
    presetmenu::State grouped;
    grouped.groups = { "First", "Second" };
    grouped.presets = { { 1, "b0" }, { 0, "a0" }, { 1, "b1" }, { 0, "a1" }, { 5, "lost" } };
    grouped.kind = 2;
    grouped.index = 3;  // "a1", the last of group 0

    const Case cases[] = {
        { "default", factoryPresets (1, -1), { 2, 2 }, { 2, 0 } },
        { "first preset", factoryPresets (2, 0), { 1, -1 }, { 2, 1 } },
        { "middle preset", factoryPresets (2, 1), { 2, 0 }, { 2, 2 } },
        { "last preset wraps", factoryPresets (2, 2), { 2, 1 }, { 1, -1 } },
        { "not a preset", factoryPresets (0, -1), { 1, -1 }, { 1, -1 } },
        { "listed index out of range", factoryPresets (2, 7), { 1, -1 }, { 1, -1 } },
        { "listed index negative", factoryPresets (2, -1), { 1, -1 }, { 1, -1 } },
        { "unknown kind", factoryPresets (9, 0), { 1, -1 }, { 1, -1 } },
        { "last preset before the extras", withExtras, { 2, 1 }, { 3, 0 } },
        { "extra by name", onExtra, { 3, 0 }, { 1, -1 } },
        { "extra not in the list", unknownExtra, { 1, -1 }, { 1, -1 } },
        { "grouped", grouped, { 2, 1 }, { 2, 0 } },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (presetmenu::stepFrom (c.state, -1), c.previous) << c.what << " previous";
        EXPECT_EQ (presetmenu::stepFrom (c.state, +1), c.next) << c.what << " next";
    }

    // The cycle leaves out a preset whose group does not exist, so no step can name it.
    for (const auto& step : presetmenu::cycle (grouped))
        EXPECT_NE (step.index, 4);

    // From the default sound, all the way round in either direction comes back to it, through
    // every preset, each once and each in range.
    for (const int direction : { -1, +1 })
    {
        auto s = withExtras;
        s.kind = 1;
        s.index = -1;
        std::vector<Step> visited;
        for (int i = 0; i < 6; ++i)
        {
            const auto step = presetmenu::stepFrom (s, direction);
            visited.push_back (step);
            s.kind = step.kind;
            s.index = step.kind == 2 ? step.index : -1;
            s.name = step.kind == 3 ? s.extras[step.index] : juce::String();
            if (step.kind == 2)
            {
                EXPECT_LT (step.index, (int) s.presets.size());
            }
            if (step.kind == 3)
            {
                EXPECT_LT (step.index, s.extras.size());
            }
        }
        EXPECT_EQ (visited.back(), (Step { 1, -1 })) << direction;
        EXPECT_EQ (std::count (visited.begin(), visited.end(), Step { 1, -1 }), 1) << direction;
    }
}

TEST (NameFitting, KeepsWholeCharactersTrimsSpacesAndShowsTheDotsAloneOnlyWhenNothingFits)
{
    // Ten pixels a character, so the arithmetic shows in the table.
    const auto tenEach = [] (const juce::String& t) { return 10.0f * (float) t.length(); };
    struct Case
    {
        const char* text;
        float available;
        const char* shown;
    };
    const Case cases[] = {
        { "Octave", 60, "Octave" },          // exactly fits
        { "Octave", 200, "Octave" },
        { "Octave", 59, "Oc..." },
        { "Octave cloud", 110, "Octave c..." },
        { "Octave cloud", 100, "Octave..." },  // the space before the cut goes
        { "Ab   cd", 65, "Ab..." },          // every trailing space goes
        { "Octave", 40, "O..." },
        { "Octave", 39, "..." },             // not even one character with the dots
        { "Octave", 0, "..." },
        { "", 0, "" },
        { "  x", 20, "..." },                // only spaces would be left: the dots alone
    };
    for (const auto& c : cases)
        EXPECT_EQ (fitWithEllipsis (c.text, c.available, tenEach), c.shown) << c.text << " in " << c.available;
}

ChromeTheme headerTheme()
{
    ChromeTheme t;
    t.background = juce::Colours::transparentBlack;
    t.warm = theme::warm;
    t.font = headerTypeface();
    t.kerning = 0.06f;
    return t;
}

float flatWidth (const juce::String& text)
{
    return FlatItem::measure (headerTheme(), 12.0f, text, {});
}

TEST (PresetSlotCell, TellsTheWidestNameAndSaysWhenItChanges)
{
    PresetSlotCell cell (headerTheme());
    cell.setBounds (0, 0, 300, 30);

    auto s = factoryPresets (1, -1, "Default");
    EXPECT_TRUE (cell.update (s)) << "the first update measures";
    const int widest = cell.widestName();
    int expected = 0;
    for (const auto* name : { "Default", "Octave cloud", "Fifth shimmer", "Deep freeze" })
        expected = juce::jmax (expected, juce::roundToInt (flatWidth (name)) + 4);
    EXPECT_EQ (widest, expected);
    EXPECT_GT (widest, 40) << "real text was measured";

    // A new current name or the edited flag leaves the list as it was.
    s.kind = 2;
    s.index = 1;
    s.name = "Fifth shimmer";
    s.edited = true;
    EXPECT_FALSE (cell.update (s));
    EXPECT_EQ (cell.widestName(), widest);

    // A longer preset name widens it; the same list again does not.
    s.presets[0].name = "A much longer preset name";
    EXPECT_TRUE (cell.update (s));
    EXPECT_GT (cell.widestName(), widest);
    EXPECT_FALSE (cell.update (s));

    // A prefix counts for the presets, not for the default label.
    auto prefixed = s;
    prefixed.prefix = "USER";
    EXPECT_TRUE (cell.update (prefixed));
    EXPECT_EQ (cell.widestName(), juce::roundToInt (FlatItem::measure (headerTheme(), 12.0f, "A much longer preset name", "USER")) + 4);

    // A longer default label alone is a change of the list too.
    auto relabelled = prefixed;
    relabelled.defaultLabel = "The factory default sound, with a name longer than any preset's";
    EXPECT_TRUE (cell.update (relabelled));
}

TEST (PresetSlotCell, TheNameGetsItsOwnWidthUpToTheRoomAndEndsInDotsBeyondIt)
{
    PresetSlotCell cell (headerTheme());
    cell.setBounds (0, 0, 400, 30);
    cell.update (factoryPresets (2, 0, "Octave cloud"));

    // Room to spare: the name item is as wide as the name (+4), not as the room.
    cell.setNameWidth (300);
    const int own = juce::roundToInt (flatWidth ("Octave cloud")) + 4;
    EXPECT_EQ (cell.shownNameWidth(), own);
    EXPECT_EQ (cell.nameButton().getBounds(), juce::Rectangle<int> (40, 4, own, 22));
    EXPECT_EQ (cell.nameButton().shownText(), "Octave cloud");
    EXPECT_EQ (cell.previousArrow().getBounds(), juce::Rectangle<int> (0, 0, 18, 30));
    EXPECT_EQ (cell.nextArrow().getBounds(), juce::Rectangle<int> (18, 0, 18, 30));

    // The header's least room: the name keeps as many whole characters as fit, then "...".
    cell.setNameWidth (48);
    EXPECT_EQ (cell.shownNameWidth(), 48);
    const auto shown = cell.nameButton().shownText();
    ASSERT_TRUE (shown.endsWith ("...")) << shown;
    const auto kept = shown.dropLastCharacters (3);
    EXPECT_FALSE (kept.isEmpty());
    EXPECT_TRUE (juce::String ("Octave cloud").startsWith (kept)) << shown;
    EXPECT_FALSE (kept.endsWithChar (' '));
    EXPECT_LE (flatWidth (shown), 48.0f);
    // One more character would not have fitted.
    const juce::String full ("Octave cloud");
    int more = kept.length() + 1;
    while (full.substring (0, more).trimEnd() == kept)
        ++more;
    const auto oneMore = full.substring (0, more).trimEnd() + "...";
    EXPECT_GT (flatWidth (oneMore), 48.0f) << oneMore;

    // Far too little room: the dots alone.
    cell.setNameWidth (8);
    EXPECT_EQ (cell.nameButton().shownText(), "...");

    // A cell too low for a name: the item folds to no height.
    cell.setNameWidth (300);
    cell.setSize (400, 8);
    EXPECT_EQ (cell.nameButton().getHeight(), 0);
}

// The pixels of the cell as it paints itself, on a black ground.
juce::Image paintedCell (PresetSlotCell& cell)
{
    juce::Image image (juce::Image::ARGB, cell.getWidth(), cell.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    cell.paintEntireComponent (g, false);
    return image;
}

// Columns that carry the warm dot colour.
std::vector<int> warmColumns (const juce::Image& image)
{
    std::vector<int> columns;
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
        {
            const auto c = image.getPixelAt (x, y);
            if (c.getRed() > 150 && c.getGreen() > 60 && c.getGreen() < 150 && c.getBlue() < 80)
            {
                columns.push_back (x);
                break;
            }
        }
    return columns;
}

TEST (PresetSlotCell, TheEditedDotFollowsTheShownNameNotTheFullText)
{
    PresetSlotCell cell (headerTheme());
    cell.setBounds (0, 0, 400, 30);
    auto s = factoryPresets (2, 1, "Fifth shimmer");
    cell.update (s);
    cell.setNameWidth (300);
    EXPECT_TRUE (warmColumns (paintedCell (cell)).empty()) << "no dot while not edited";

    s.edited = true;
    cell.update (s);
    for (const int room : { 300, 48 })
    {
        cell.setNameWidth (room);
        EXPECT_EQ (cell.dotX(), cell.shownNameWidth() + 41);
        EXPECT_EQ (cell.dotX(), cell.nameButton().getRight() + 1);
        const auto columns = warmColumns (paintedCell (cell));
        ASSERT_FALSE (columns.empty()) << room;
        EXPECT_GE (columns.front(), cell.dotX() - 1) << room;
        EXPECT_LE (columns.back(), cell.dotX() + 4) << room;
    }
}

TEST (PresetSlotCell, ArrowsHandTheStepAndTheNameHandsItselfAsTheMenuAnchor)
{
    PresetSlotCell cell (headerTheme());
    cell.setBounds (0, 0, 300, 30);
    cell.update (factoryPresets (1, -1, "Default"));

    // Unset callbacks: nothing happens.
    cell.nextArrow().triggerClick();
    cell.nameButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    std::vector<Step> steps;
    juce::Component* anchor = nullptr;
    cell.onStep = [&] (const Step& s) { steps.push_back (s); };
    cell.onOpenMenu = [&] (juce::Component& c) { anchor = &c; };
    cell.nextArrow().triggerClick();
    cell.previousArrow().triggerClick();
    cell.nameButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    EXPECT_EQ (steps, (std::vector<Step> { { 2, 0 }, { 2, 2 } }));
    EXPECT_EQ (anchor, &cell.nameButton());
    EXPECT_EQ (cell.previousArrow().getName(), "Previous preset");
    EXPECT_EQ (cell.nextArrow().getName(), "Next preset");
    for (juce::Component* c : { (juce::Component*) &cell.previousArrow(), (juce::Component*) &cell.nextArrow(),
                                (juce::Component*) &cell.nameButton() })
        EXPECT_FALSE (c->getWantsKeyboardFocus()) << c->getName();
}

} // namespace
