// The face's pure rules, without a window: the size rules, the canvas layout, the PRO fold on a
// clock of the test's own, the key table, the badge's figures, the sky's inputs, the header's
// states and the about record.
#include "appkit/BuildDate.h"
#include "appkit/LoadSnapshot.h"
#include "editor/AboutConfig.h"
#include "editor/BuildStamp.h"
#include "editor/EditorKeys.h"
#include "editor/FaceLayout.h"
#include "editor/FaceSize.h"
#include "editor/HeaderFeed.h"
#include "editor/LoadFigures.h"
#include "editor/MeterLoadSource.h"
#include "editor/ProFold.h"
#include "editor/SkyFeed.h"
#include "processor/CompareHistory.h"
#include "processor/FactoryPresets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace lumeral;

namespace
{
// Differs from every number and from itself, which the change checks below rely on.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

//==============================================================================
TEST (FaceSize, SizeForScaleClampsAndRoundsHalvesAway)
{
    struct Case
    {
        double scale;
        SizePair size;
    };
    // Rounding comes after clamping: 0.5 becomes 0.7, and 0.7 x 765 = 535.5 gives 536. NaN and
    // infinity fall back to scale 1 rather than to a limit; a clamped infinity would have given
    // 2720 x 1530.
    const Case cases[] = {
        { 1.0, { 1360, 765 } },  { 0.75, { 1020, 574 } },  // 573.75 rounds up
        { 3.0, { 2720, 1530 } }, { 0.5, { 952, 536 } },    // clamped to 2.0 and 0.7 (535.5 up)
        { 1.5, { 2040, 1148 } }, { std::nan (""), { 1360, 765 } },
        { std::numeric_limits<double>::infinity(), { 1360, 765 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (sizeForScale (c.scale), c.size) << "scale " << c.scale;
}

TEST (FaceSize, FitSizeTakesTheLargestScaleThatFitsNeverBelowTheSmallest)
{
    struct Case
    {
        int width;
        SizePair space, size;
    };
    // The tighter side sets the scale and the other follows from it. In 1904 x 1000 the height
    // allows 1000 / 765 = 1.307, so the width is 1777.8, rounded to 1778. In 1500 x 2000 the width
    // allows 1.103, so the height is 843.75, rounded to 844.
    const Case cases[] = {
        { 1360, { 0, 0 }, { 1360, 765 } },       // no display known: unfitted
        { 1360, { 1904, 1000 }, { 1360, 765 } }, // fits as it is
        { 2720, { 1904, 1000 }, { 1778, 1000 } },// the height limits it
        { 2720, { 1500, 2000 }, { 1500, 844 } }, // the width limits it
        { 1360, { 800, 400 }, { 952, 536 } },    // cannot fit: the smallest scale
        { 500, { 1904, 1000 }, { 952, 536 } },   // asked below the smallest scale
    };
    for (const auto& c : cases)
    {
        const auto size = fitSize (c.width, c.space);
        EXPECT_EQ (size, c.size) << "width " << c.width << " in " << c.space.first << "x" << c.space.second;
        // The bounds hold only for a known space and a size above the minimum: at 952 the face may
        // be larger than its space, as in the 800 x 400 case.
        if (size.first > 952 && c.space.first > 0)
        {
            EXPECT_LE (size.first, c.space.first);
            EXPECT_LE (size.second, c.space.second);
        }
    }
}

TEST (FaceSize, TheStartingScaleComesFromZoomElseTheOlderKeysElseOne)
{
    struct Case
    {
        // A null pointer means the key is not stored at all.
        const char* zoom;
        const char* scale;
        const char* designWidth;
        double expected;
    };
    // The older keys give a width, scale x design width, which is divided by 1360. Each is clamped
    // before the product and the result once more after it: 0.1 becomes 0.75, 0.75 x 960 / 1360 =
    // 0.53, and that is raised to 0.7.
    const Case cases[] = {
        { nullptr, nullptr, nullptr, 1.0 },
        { "0.75", nullptr, nullptr, 0.75 },
        { "1.25", "1.5", "960", 1.25 },                     // the zoom wins over the older keys
        { nullptr, "1.5", "960", 1440.0 / 1360.0 },         // about 1.0588
        { nullptr, "1.5", "2000", 2100.0 / 1360.0 },        // the design width clamped to 1400 first
        { nullptr, "1.0", nullptr, 960.0 / 1360.0 },        // no design width: 960
        { nullptr, "9", "1400", 2.0 },                      // scale 2 at most, then 0.7 .. 2.0
        { nullptr, "0.1", "960", 0.7 },                        // 0.75 at least, then 0.7 at least
    };
    for (const auto& c : cases)
    {
        // A fresh set for each case, so a key from one case cannot decide the next.
        juce::PropertySet settings;
        if (c.zoom != nullptr)
            settings.setValue ("zoom", c.zoom);
        if (c.scale != nullptr)
            settings.setValue ("scale", c.scale);
        if (c.designWidth != nullptr)
            settings.setValue ("designWidth", c.designWidth);
        EXPECT_NEAR (startingScale (&settings), c.expected, 1e-9)
            << "zoom " << (c.zoom ? c.zoom : "-") << ", scale " << (c.scale ? c.scale : "-");
    }
    // With no settings to read, the scale is 1, the same as for an empty set.
    EXPECT_EQ (startingScale (nullptr), 1.0);
}

// The side that differs from the previous size is kept and the other is worked out at 16:9. A
// height of 900 gives 900 x 1360 / 765 = 1600, and a width of 1700 gives 956.25, rounded to 956.
TEST (FaceSize, TheAspectFollowsTheSideThatWasDragged)
{
    const juce::Rectangle<int> start (0, 0, 1360, 765);
    EXPECT_EQ (aspectSize ({ 0, 0, 1360, 900 }, start), (SizePair { 1600, 900 })) << "the height dragged";
    EXPECT_EQ (aspectSize ({ 0, 0, 1700, 765 }, start), (SizePair { 1700, 956 })) << "the width dragged";
    EXPECT_EQ (aspectSize ({ 0, 0, 1700, 765 }, {}), (SizePair { 1700, 956 })) << "no previous size: the width";
    EXPECT_EQ (aspectSize ({ 0, 0, 100, 50 }, start), (SizePair { 952, 536 })) << "never below the smallest scale";
}

// The scale is the smaller of width / 1360 and height / 765, so the canvas is at least the design
// size and the spare room goes to the other side. For 1920 x 1200 the ratios are 1.412 and 1.569;
// the first is used, and 1200 / 1.412 = 850.
TEST (FaceSize, TheCanvasCoversEveryShapeAndAnEditorWithNoAreaHasNone)
{
    struct Case
    {
        int w, h;
        float scale;
        int cw, ch;
    };
    const Case cases[] = {
        { 1360, 765, 1.0f, 1360, 765 },
        { 1020, 574, 0.75f, 1360, 765 },               // the width is the tighter side
        { 1920, 1200, 1920.0f / 1360.0f, 1360, 850 },  // a taller face: the sky grows
        { 2400, 765, 1.0f, 2400, 765 },                // a wider one
    };
    for (const auto& c : cases)
    {
        const auto g = canvasGeometry (c.w, c.h);
        ASSERT_TRUE (g.has_value());
        EXPECT_NEAR (g->scale, c.scale, 1e-5f) << c.w << "x" << c.h;
        EXPECT_EQ (g->width, c.cw) << c.w << "x" << c.h;
        EXPECT_EQ (g->height, c.ch) << c.w << "x" << c.h;
        // The canvas has whole units, so it may fall short of the editor by less than a pixel: 765
        // x 0.75 = 573.75 for a height of 574.
        EXPECT_GE (g->width * g->scale, (float) c.w - 1.0f);
        EXPECT_GE (g->height * g->scale, (float) c.h - 1.0f);
    }
    // One side of zero or less is enough for no geometry, so callers must test the optional before
    // they use the scale.
    EXPECT_FALSE (canvasGeometry (0, 0).has_value());
    EXPECT_FALSE (canvasGeometry (1360, 0).has_value());
    EXPECT_FALSE (canvasGeometry (-5, 765).has_value());
}

TEST (FaceSize, AZoomIsSavedOnTheCornersReleaseOrHalfASecondAfterTheLastChange)
{
    struct Case
    {
        bool pending, cornerHeld, byCorner;
        double now, last;
        bool due;
    };
    // Times are in seconds. A corner drag is due as soon as the corner is let go, here after 0.1
    // s; other changes wait until 0.5 s have passed, with 0.5 itself counting. Nothing is due
    // without a pending change, however much time has gone by.
    const Case cases[] = {
        { false, false, false, 10.0, 0.0, false },
        { true, true, true, 10.0, 0.0, false },    // the corner is still held
        { true, false, true, 0.1, 0.0, true },     // just released
        { true, false, false, 0.49, 0.0, false },
        { true, false, false, 0.5, 0.0, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (zoomSaveDue (c.pending, c.cornerHeld, c.byCorner, c.now, c.last), c.due)
            << c.pending << c.cornerHeld << c.byCorner << " at " << c.now;
}

TEST (FaceSize, TheScreenSpaceIsTheUserAreaLessTheFrameInEditorPixels)
{
    // At factor 1 the result shows the default margin, 16 across and 80 down.
    EXPECT_EQ (screenSpaceFor ({ 0, 0, 1920, 1080 }, kDefaultScreenMargin, 1.0), (SizePair { 1904, 1000 }));
    // The margin comes off before the division: (1920 - 8) / 2 = 956 and (1080 - 64) / 2 = 508.
    // Dividing first would give 952 and 444.
    EXPECT_EQ (screenSpaceFor ({ 0, 0, 1920, 1080 }, { 8, 64 }, 2.0), (SizePair { 956, 508 }));
    EXPECT_EQ (screenSpaceFor ({ 0, 0, 1920, 1080 }, { 8, 64 }, 0.0), (SizePair { 1912, 1016 })) << "no factor: 1";
}

//==============================================================================
std::array<bool, 9> allShown()
{
    // Holds no defined values until filled. Tests start from this full second row of nine cells.
    std::array<bool, 9> v;
    v.fill (true);
    return v;
}

TEST (FaceLayout, CentredRowsShareTheirWidthAndSkipHiddenCells)
{
    // Hidden cells take no width but keep their place in the result, so index 2 is still the third
    // knob. Two visible cells need 224 units and start 112 left of the row's middle.
    const auto cells = centredRowCells ({ true, false, true }, { 100, 10, 301, 50 }, 112);
    ASSERT_EQ (cells.size(), 3u);
    EXPECT_EQ (cells[0], juce::Rectangle<int> (138, 10, 112, 50));  // 100 + 150 - 112
    EXPECT_FALSE (cells[1].has_value());
    EXPECT_EQ (cells[2], juce::Rectangle<int> (250, 10, 112, 50));

    const auto narrow = centredRowCells ({ true, true, true }, { 0, 0, 100, 20 }, 112);
    // 100 / 3 gives 33 in whole units. The three cells take 99, half of that is 49, and so the row
    // starts at 50 - 49 = 1.
    EXPECT_EQ (narrow[0]->getWidth(), 33) << "a narrow row divides its width";
    EXPECT_EQ (narrow[0]->getX(), 50 - 49);

    // With no visible cell there is no width to share, and every entry is empty.
    const auto none = centredRowCells ({ false, false }, { 0, 0, 100, 20 }, 112);
    EXPECT_FALSE (none[0].has_value() || none[1].has_value());
}

TEST (FaceLayout, TheDesignSizeLaysTheRowsOutAtTheBottom)
{
    // The third argument is the lift of the PRO panel in canvas units, 0 when folded.
    const auto f = FaceLayout::compute (1360, 765, 0, allShown());
    EXPECT_EQ (f.header, juce::Rectangle<int> (0, 0, 1360, 54));
    // The sky ends 186 units above the canvas's bottom edge: 765 - 186 = 579.
    EXPECT_EQ (f.skyBounds, juce::Rectangle<int> (0, 0, 1360, 579));
    EXPECT_EQ (f.proRect, juce::Rectangle<int> (12, 587, 1336, 174));
    EXPECT_EQ (f.rowOneArea, juce::Rectangle<int> (28, 589, 1304, 138));
    EXPECT_EQ (f.strip, juce::Rectangle<int> (176, 733, 1008, 22));
    EXPECT_EQ (f.outerClip, juce::Rectangle<int> (0, 755, 1360, 10));
    EXPECT_FALSE (f.innerClipVisible) << "folded: the second row is out of sight";
    // The inner band is 110 high and sits 100 above the top of its clip, which is the distance the
    // open panel slides it down.
    EXPECT_EQ (f.innerClip, juce::Rectangle<int> (0, -100, 1360, 110));

    // Nine compact cells of 112 centred in the row, the switch 88 units left of the first.
    ASSERT_TRUE (f.rowTwo[0].has_value());
    // The row's middle is 28 + 652 = 680 and half of nine cells is 504, so the first cell starts
    // at 176, level with the strip.
    EXPECT_EQ (f.rowTwo[0]->getX(), 28 + 652 - 504);
    EXPECT_EQ (f.rowTwo[0]->getWidth(), 112);
    EXPECT_EQ (f.rowTwo[8]->getRight(), 28 + 652 - 504 + 9 * 112);
    EXPECT_EQ (f.proSwitch, juce::Rectangle<int> (176 - 88, 36, 64, 26));

    // The bottom strip has no height in this face.
    EXPECT_TRUE (f.play.isEmpty());
    EXPECT_TRUE (f.loop.isEmpty());
    EXPECT_TRUE (f.tipArea.isEmpty());
}

TEST (FaceLayout, HidingVoiceBBloomAndDuckLeavesFiveKnobsCentred)
{
    // Voice B hides B level with it: Pre-delay, Mod, Density, Low cut and Output remain.
    std::array<bool, 9> shown { false, false, true, false, true, true, true, false, true };
    const auto f = FaceLayout::compute (1360, 765, 100, shown);
    // The extremes start beyond any cell of this layout, so the first visible one replaces both.
    int count = 0, left = 10000, right = 0;
    for (const auto& cell : f.rowTwo)
        if (cell.has_value())
        {
            ++count;
            left = std::min (left, cell->getX());
            right = std::max (right, cell->getRight());
        }
    EXPECT_EQ (count, 5);
    // Comparing the sum with twice the middle avoids a halving that could round. Five cells take
    // 560 units, from 400 to 960, and 400 + 960 = 2 x 680.
    EXPECT_EQ (left + right, 2 * (28 + 652)) << "centred on the row";
    EXPECT_EQ (f.proSwitch.getX(), left - 88);

    // A row too narrow for the switch's room keeps it at the row's left edge.
    const auto narrow = FaceLayout::compute (300, 765, 100, allShown());
    // 88 units left of the first cell would lie outside the row here, so the row's own left edge,
    // 28, is the limit.
    EXPECT_EQ (narrow.proSwitch.getX(), 28);
}

TEST (FaceLayout, TheOpenPanelLiftsTheRowsAndSlidesTheSecondRowIntoView)
{
    struct Case
    {
        float progress;
        int lift;
    };
    // The lift is not linear: half the progress already gives 88 of the 100 units, so the second
    // half moves far less. Progress outside 0 to 1 is held at the nearer end.
    const Case cases[] = { { 0.0f, 0 }, { 0.5f, 88 }, { 1.0f, 100 }, { 2.0f, 100 }, { -1.0f, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ (foldLift (c.progress), c.lift) << c.progress;

    const auto open = FaceLayout::compute (1360, 765, 100, allShown());
    EXPECT_EQ (open.rowOneArea.getY(), 589 - 100);
    EXPECT_EQ (open.strip.getY(), 733 - 100);
    // The clip's top rises by the lift, 755 to 655, while its bottom stays on the canvas edge, so
    // its height grows from 10 to 110.
    EXPECT_EQ (open.outerClip, juce::Rectangle<int> (0, 655, 1360, 110));
    EXPECT_TRUE (open.innerClipVisible);
    EXPECT_EQ (open.innerClip.getY(), 0);
    EXPECT_EQ (open.outerClip.getBottom(), 765);

    // A taller canvas keeps the rows at the bottom and gives the sky the room.
    const auto tall = FaceLayout::compute (1360, 850, 0, allShown());
    // The canvas is 85 units taller than the design, and the sky takes all of it: 664 instead of
    // 579.
    EXPECT_EQ (tall.skyBounds.getHeight(), 850 - 186);
    EXPECT_EQ (tall.rowOneArea.getY(), 850 - 176);
}

//==============================================================================
TEST (ProFold, AWholeFoldTakes180MillisecondsAndAReversalPartWayLess)
{
    // A new fold is closed and at rest.
    ProFold fold;
    EXPECT_FALSE (fold.isMoving());
    fold.toggle (1000.0);
    EXPECT_TRUE (fold.isMoving());
    // `step` tells whether the fold moved. 90 of the 180 ms have passed, so the progress is 0.5.
    EXPECT_TRUE (fold.step (1090.0));
    EXPECT_NEAR (fold.foldProgress, 0.5f, 1e-6f);

    // Clicked again half-way: it folds back from there in 90 ms.
    fold.toggle (1090.0);
    EXPECT_FALSE (fold.proOpen);
    // The speed is the same in both directions: 45 ms take off 45 / 180 = 0.25, leaving 0.25 of
    // the 0.5 it turned back from.
    EXPECT_TRUE (fold.step (1135.0));
    EXPECT_NEAR (fold.foldProgress, 0.25f, 1e-6f);
    EXPECT_TRUE (fold.step (1180.0));
    // Compared exactly, because the fold must land on its end value and not merely near it; a
    // remainder would leave the panel short of rest.
    EXPECT_EQ (fold.foldProgress, 0.0f);
    EXPECT_FALSE (fold.step (1200.0)) << "at rest nothing moves";

    fold.toggle (2000.0);
    // 1 ms before the end: 179 / 180 is about 0.994, so the panel is still on its way.
    fold.step (2179.0);
    EXPECT_LT (fold.foldProgress, 1.0f);
    fold.step (2180.0);
    EXPECT_EQ (fold.foldProgress, 1.0f);
    EXPECT_FALSE (fold.isMoving());
}

TEST (ProFold, AClockThatGoesBackNeverMovesThePanelBackward)
{
    ProFold fold;
    fold.toggle (1000.0);
    // 100 ms before the toggle counts as no time passed, not as negative progress.
    fold.step (900.0);
    EXPECT_EQ (fold.foldProgress, 0.0f);
    // Time is still measured from the toggle at 1000, so 45 ms give 0.25. Had the earlier reading
    // become the new start, 145 ms would have given about 0.81.
    fold.step (1045.0);
    EXPECT_NEAR (fold.foldProgress, 0.25f, 1e-6f);
}

//==============================================================================
TEST (EditorKeys, TheKeyTable)
{
    using juce::KeyPress;
    using juce::ModifierKeys;
    // JUCE maps the command modifier to Ctrl on Linux and Windows and to the Command key on a Mac.
    const auto ctrl = ModifierKeys::commandModifier;
    const auto shift = ModifierKeys::shiftModifier;
    struct Case
    {
        KeyPress key;
        bool fullScreen;
        KeyAction::Kind kind;
        int index;
    };
    // Each key has a code, modifiers and the text it types. The second undo case has an upper-case
    // code and no text, so undo must not depend on either the letter's case or the text. An index
    // of -1 goes with every action that selects no register.
    const Case cases[] = {
        { KeyPress (KeyPress::escapeKey), true, KeyAction::leaveFullScreen, -1 },
        { KeyPress (KeyPress::escapeKey), false, KeyAction::none, -1 },  // not handled
        { KeyPress ('z', ctrl, 'z'), false, KeyAction::undo, -1 },
        { KeyPress ('Z', ctrl, 0), false, KeyAction::undo, -1 },
        { KeyPress ('z', ModifierKeys (ctrl | shift), 'Z'), false, KeyAction::redo, -1 },
        { KeyPress ('z', 0, 'z'), false, KeyAction::none, -1 },          // no Ctrl
        { KeyPress ('1', 0, '1'), false, KeyAction::selectRegister, 0 },
        { KeyPress ('4', 0, '4'), true, KeyAction::selectRegister, 3 },
        { KeyPress ('5', 0, '5'), false, KeyAction::none, -1 },          // only four registers
        { KeyPress ('1', shift, '!'), false, KeyAction::none, -1 },      // Shift with 1 is no register key
        { KeyPress ('2', ctrl, '2'), false, KeyAction::none, -1 },
    };
    for (const auto& c : cases)
    {
        // The last argument is the number of registers: key 4 gives index 3, while key 5 is past
        // the end and does nothing.
        const auto action = keyActionFor (c.key, c.fullScreen, 4);
        EXPECT_EQ (action.kind, c.kind) << c.key.getTextDescription();
        EXPECT_EQ (action.registerIndex, c.index) << c.key.getTextDescription();
    }
}

//==============================================================================
TEST (LoadFigures, TheBadgeIsToldOnlyWhatItShowsDifferently)
{
    const auto base = LoadFigures::from (512, 48000.0, 2, 12.34f);
    // 512 samples / 48000 Hz = 10.667 ms.
    EXPECT_NEAR (base.latencyMs, 10.6667f, 1e-3f);
    // The load is compared as the badge prints it, to one decimal: 12.34 and 12.31 are both 12.3,
    // while 12.36 becomes 12.4. Without this, each tiny move of the load would count as a change.
    EXPECT_FALSE (LoadFigures::differ (base, LoadFigures::from (512, 48000.0, 2, 12.31f))) << "12.3 both";
    EXPECT_TRUE (LoadFigures::differ (base, LoadFigures::from (512, 48000.0, 2, 12.36f))) << "12.3 to 12.4";
    EXPECT_TRUE (LoadFigures::differ (base, LoadFigures::from (256, 48000.0, 2, 12.34f)));
    EXPECT_TRUE (LoadFigures::differ (base, LoadFigures::from (512, 48000.0, 2, kNaN)));

    // A rate of 0 would be a division by zero, so the milliseconds stay 0 while the sample count
    // is kept.
    const auto unprepared = LoadFigures::from (512, 0.0, 2, 0.0f);
    EXPECT_EQ (unprepared.latencySamples, 512);
    EXPECT_EQ (unprepared.latencyMs, 0.0f) << "no rate: the latency shows with 0 ms";
    // With a stage count of -1 the load given, 55, is dropped.
    EXPECT_EQ (LoadFigures::from (0, 44100.0, -1, 55.0f).loadPercent, 0.0f) << "no stages: no load";
}

//==============================================================================
TEST (SkyFeed, TheSnapshotInTheSkysUnits)
{
    params::Snapshot s;
    s.amount = 0.8f;
    s.interval = 7;
    s.decay = 6.5f;
    s.tone = 20000.0f;
    s.mix = 40.0f;
    s.predelay = 120.0f;
    s.bloom = 250.0f;
    s.density = 80.0f;
    s.mod = 150.0f;
    s.voiceb = -12;
    s.voiceblevel = -6.0f;
    s.duck = 30.0f;
    s.freeze = true;

    // Percentages become fractions (mod 150 gives 1.5, so above 1 is allowed), decibels become a
    // gain (-6 dB is 10^(-6/20) = 0.501), and pre-delay, bloom and decay pass unchanged. The top
    // tone, 20000, maps to 1.
    const auto p = skyParametersFrom (s);
    EXPECT_EQ (p.amount, 0.8f);
    EXPECT_EQ (p.decay, 6.5f);
    EXPECT_NEAR (p.tone, 1.0f, 1e-5f);
    EXPECT_NEAR (p.mod, 1.5f, 1e-6f);
    EXPECT_NEAR (p.density, 0.8f, 1e-6f);
    EXPECT_NEAR (p.mix, 0.4f, 1e-6f);
    EXPECT_EQ (p.preDelay, 120.0f);
    EXPECT_EQ (p.bloom, 250.0f);
    EXPECT_NEAR (p.duck, 0.3f, 1e-6f);
    EXPECT_NEAR (p.bLevel, 0.501f, 1e-3f);
    EXPECT_EQ (p.intervalA, 7);
    EXPECT_EQ (p.intervalB, -12);
    EXPECT_TRUE (p.freeze);

    // At -100 dB and below the gain is exactly 0; the plain formula would leave 0.00001 at -100.
    for (float dB : { -100.0f, -120.0f })
    {
        s.voiceblevel = dB;
        EXPECT_EQ (skyParametersFrom (s).bLevel, 0.0f) << dB << " dB";
    }

    // A value that is no number always counts as a change, so it is never kept as shown.
    s.amount = kNaN;
    EXPECT_NE (skyParametersFrom (s), skyParametersFrom (s));
}

// Each level has a value of its own, so two swapped fields would show. `climbLevel` arrives as
// `feedback`; the duck depth and the grain level are set here although the checked weather fields
// take nothing from them.
TEST (SkyFeed, TheWeatherIsTheFirstFourMetersAndTheFrozenFlag)
{
    PublishedMeters m;
    m.inputLevel = 0.1f;
    m.wetLevel = 0.2f;
    m.climbLevel = 0.3f;
    m.voiceBLevel = 0.4f;
    m.duckDepthDb = -12.0f;
    m.grainLevel = 0.5f;
    m.frozen = true;
    const auto w = weatherFrom (m);
    EXPECT_EQ (w.input, 0.1f);
    EXPECT_EQ (w.wet, 0.2f);
    EXPECT_EQ (w.feedback, 0.3f);
    EXPECT_EQ (w.voiceB, 0.4f);
    EXPECT_TRUE (w.frozen);
}

//==============================================================================
TEST (HeaderFeed, ThePresetCellKnowsTheDefaultAListedPresetAndNoPreset)
{
    namespace pm = keldaworks::appkit::presetmenu;
    struct Case
    {
        int presetIndex;
        int kind, index;
    };
    // Index 0 is the default sound and stands outside the list, so listed presets count from one
    // less: 3 becomes 2. A negative index means no preset, and both of the unlisted kinds carry
    // -1.
    const Case cases[] = { { 0, pm::defaultSound, -1 }, { 1, pm::listed, 0 }, { 3, pm::listed, 2 }, { -1, pm::none, -1 } };
    for (const auto& c : cases)
    {
        const auto s = presetCellState (c.presetIndex, "Name", true);
        // The name and the edited flag are passed through whatever the index is, even for no
        // preset.
        EXPECT_EQ (s.kind, c.kind) << c.presetIndex;
        EXPECT_EQ (s.index, c.index) << c.presetIndex;
        EXPECT_EQ (s.name, "Name");
        EXPECT_TRUE (s.edited);
        ASSERT_EQ (s.groups.size(), 1);
        EXPECT_EQ (s.groups[0], "Lumeral");
        ASSERT_EQ (s.presets.size(), 3u) << "the factory presets after the default one";
        EXPECT_EQ (s.presets[0].name, factoryPresetName (1));
        EXPECT_EQ (s.defaultLabel, factoryPresetName (0));
    }
    // Stepping on from the last listed preset wraps to the default sound.
    EXPECT_EQ (pm::stepFrom (presetCellState (3, "x", false), 1), (pm::Step { pm::defaultSound, -1 }));
}

TEST (HeaderFeed, TheCompareCellMarksRegistersWithAnUndoStep)
{
    // Declared before the history, whose callbacks hold a reference to it, so it outlives them.
    juce::ValueTree live ("S");
    // A ValueTree is a handle to shared data, so the capture must copy it; a plain handle would
    // change along with the live state, and undo would have nothing to return to. Restoring copies
    // the properties into the same live tree.
    keldaworks::appkit::CompareHistory history ({ 4, 64, 4, [&] { return live.createCopy(); },
                                                  [&] (const juce::ValueTree& t) { live.copyPropertiesFrom (t, nullptr); } });
    auto s = compareCellState (history);
    EXPECT_EQ (s.active, 0);
    EXPECT_FALSE (s.canUndo || s.canRedo || s.marked[0]);

    // The change has to fall between begin and end to become one undo step, and the name given
    // here is the label that undo and redo show.
    history.beginPending ("Amount");
    live.setProperty ("amount", 0.7, nullptr);
    history.endPending();
    // Leaves register 0 with its step. The mark must stay visible from another register, and
    // register 2 starts without one.
    history.switchTo (2);
    s = compareCellState (history);
    EXPECT_EQ (s.active, 2);
    EXPECT_TRUE (s.marked[0]) << "register A has an undo step";
    EXPECT_FALSE (s.marked[2]);

    history.switchTo (0);
    s = compareCellState (history);
    EXPECT_TRUE (s.canUndo);
    EXPECT_EQ (s.labels.undoLabel, "Amount");
    // Moves the step from the undo side to the redo side with its label.
    history.undo();
    s = compareCellState (history);
    EXPECT_TRUE (s.canRedo);
    EXPECT_EQ (s.labels.redoLabel, "Amount");
}

//==============================================================================
TEST (AboutConfig, TheBuildNamesItsOwnPlatformAndKeepsTheKitsPrivacyWording)
{
    const auto c = aboutConfig();
#if JUCE_LINUX
    EXPECT_EQ (c.platform, "Linux");
#endif
    EXPECT_EQ (c.platform, buildPlatform());
    EXPECT_NE (c.platform, "unknown");
    EXPECT_EQ (c.architecture, buildArchitecture());
    // The kit's defaults, which it turns into the sentence naming the host a check really asks.
    EXPECT_EQ (c.githubNote, juce::String (keldaworks::appkit::privacy::githubNote));
    EXPECT_EQ (c.githubNoteLong, juce::String (keldaworks::appkit::privacy::githubNoteLong));
    EXPECT_FALSE (c.githubNoteLong.contains ("Nothing reaches the maker"));

    // Asserted, not just expected, since the lines below dereference the optional; the same goes
    // for the component list before `back()`.
    ASSERT_TRUE (c.product.has_value());
    EXPECT_EQ (keldaworks::appkit::ProductInfo::text (c.product->displayName), "Lumeral");
    EXPECT_EQ (c.byline, "by Tallowmere");
    EXPECT_EQ (c.donationPrompt, "Like the app?");
    ASSERT_FALSE (c.components.empty());
    EXPECT_EQ (c.components.back().name, "JUCE");
    EXPECT_TRUE (c.components.back().version.startsWith ("v")) << c.components.back().version;
    EXPECT_EQ (c.colours[0], juce::Colour (0xff9778ff));
    EXPECT_EQ (c.colours[3], juce::Colour (0xffdedde8));
    // An address the build does not set gives no link at all, not one made of tracking words.
    if (keldaworks::appkit::ProductInfo::text (c.product->page).isEmpty())
        EXPECT_TRUE (c.pageUrl.isEmpty()) << c.pageUrl;
    else
        EXPECT_TRUE (c.pageUrl.endsWith ("?utm_source=lumeral&utm_medium=plugin"));
}

TEST (AboutConfig, TheBuildTableNamesThisBuildsCommitTimeAndLibraries)
{
    const auto c = aboutConfig();
    EXPECT_EQ (c.buildCommit, juce::String (buildstamp::buildCommit()));
    // Either no commit is known or it is the short form: seven lower-case hexadecimal digits.
    EXPECT_TRUE (c.buildCommit.isEmpty() || (c.buildCommit.length() == 7 && c.buildCommit.containsOnly ("0123456789abcdef")))
        << c.buildCommit;
    // A real UTC time, so the panel shows a date, not a bare number.
    EXPECT_NE (keldaworks::appkit::formatBuildDate (c.buildDate), juce::String (c.buildDate)) << c.buildDate;
    EXPECT_FALSE (c.buildDirty);

    const juce::String dsp = buildstamp::dspStamp();
    // JUCE is the last entry in both cases. The DSP library comes before it when the build has a
    // stamp for it, which makes two; without a stamp it is left out rather than listed with no
    // version.
    ASSERT_EQ (c.components.size(), dsp.isEmpty() ? 1u : 2u);
    if (dsp.isNotEmpty())
    {
        EXPECT_EQ (c.components.front().name, "lumeral-dsp");
        EXPECT_EQ (c.components.front().version, dsp);
        EXPECT_EQ (c.components.front().repository, "");
    }
    // JUCE reports its version with its own name in front, so the text after the first space is
    // what belongs in the version column.
    EXPECT_EQ (c.components.back().version, juce::SystemStats::getJUCEVersion().fromFirstOccurrenceOf (" ", false, false));
    // A std::function converts to true when it holds a target; this checks that a painter is set,
    // not what it draws.
    EXPECT_TRUE (static_cast<bool> (c.logoPainter)) << "the product icon, not the kit's default mark";
}

TEST (LoadPanelConfig, ThisProductsStagesAndColours)
{
    const auto c = loadPanelConfig();
    EXPECT_EQ (c.title, "Lumeral");
    // The total is not one of the stage names; it has a label of its own, just as the load source
    // below puts it one index past its stages.
    EXPECT_EQ (c.stageNames, (std::vector<juce::String> { "CHAIN", "OTHER" }));
    EXPECT_EQ (c.heading, "DSP LOAD");
    EXPECT_EQ (c.totalLabel, "TOTAL");
    EXPECT_EQ (c.colours[7], juce::Colour (0xff9778ff));
    EXPECT_EQ (c.colours[9], juce::Colour (0xffff8a3d));
}

TEST (MeterLoadSource, ReadsTheMetersFiguresAndZeroOutsideItsStages)
{
    DspLoadMeter meter;
    // 480 samples at 48000 Hz give each block 10 ms, the time that counts as 100 %.
    meter.prepare (48000.0, 480);
    // Seconds per stage: 0.002 of 0.010 is 20 % and 0.001 is 10 %. The block's total is passed
    // separately.
    const double stages[] = { 0.002, 0.001 };
    for (int i = 0; i < 19; ++i)
        meter.addBlock (stages, 0.003, 480);    // 10 ms blocks: 20 %, 10 %, 30 %
    // Just the total goes over; the stage times are as before, so their peaks stay at 20 % and 10
    // %.
    meter.addBlock (stages, 0.012, 480);        // one over its time (120 %), closing the second slot

    MeterLoadSource source (meter);
    ASSERT_EQ (source.stageCount(), 2);
    EXPECT_FLOAT_EQ (source.peak (0), 20.0f);
    // Index 2, one past the two stages, is the total.
    EXPECT_FLOAT_EQ (source.peak (2), 120.0f);
    EXPECT_EQ (source.overruns(), 1);
    EXPECT_EQ (source.blockSize(), 480);
    // The total's index is inside, so 3 is the first one outside. The source answers 0 there and
    // on negative indexes, so a caller need not check the range.
    for (const int outside : { -1, 3, 9, 1000 })
    {
        EXPECT_EQ (source.mean (outside), 0.0f) << outside;
        EXPECT_EQ (source.peak (outside), 0.0f) << outside;
    }
    EXPECT_EQ (source.historySlot (-1), 0.0f);
    EXPECT_EQ (source.historySlot (120), 0.0f);

    // What the panel shows of it: the total is the meter's total; the slot just written is the
    // newest of the graph's history.
    const auto shown = keldaworks::appkit::LoadSnapshot::read (&source, source.stageCount());
    EXPECT_FLOAT_EQ (shown.peaks[2], 120.0f);
    EXPECT_FLOAT_EQ (shown.history.back(), meter.historySlot (meter.historyIndex()));
    // The slot keeps its worst block: averaged with nine blocks of 30 %, the one of 120 % would
    // read 39 %, and the overrun would vanish from the graph.
    EXPECT_GT (shown.history.back(), 100.0f);

    // Resets the meter behind the source, which is why the meter itself is checked next. Peaks and
    // overruns go back to 0.
    source.resetPeaks();
    EXPECT_EQ (meter.peak (2), 0.0f);
    EXPECT_EQ (meter.overruns(), 0);
    EXPECT_GT (meter.totalMean(), 0.0f) << "the means stay";
}

} // namespace
