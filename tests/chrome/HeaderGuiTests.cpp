// The header as a person uses it, on an X server of its own: real presses, drags and clicks
// through xdotool, the screen read back, and a screenshot of the header in its states written
// into build/gui-screenshots for a person to look at.

#include "ChromeFixtures.h"
#include "GuiTestHost.h"
#include "HeaderStage.h"

#include "appkit/ExternalLinks.h"
#include "appkit/Theme.h"

#include <gtest/gtest.h>

namespace
{
using namespace lumeral::testing;
using namespace keldaworks::appkit;
using namespace keldaworks::appkit::chrome;
namespace theme = keldaworks::appkit::theme;

/** What the header's callbacks were told, in order. */
struct Heard
{
    explicit Heard (ProductHeader& header)
    {
        auto& cb = header.compareCell().callbacks;
        cb.onSelect = [this] (int i) { events.add ("select " + juce::String (i)); };
        cb.onCopy = [this] (int from, int to) { events.add ("copy " + juce::String (from) + " " + juce::String (to)); };
        cb.onUndo = [this] { events.add ("undo"); };
        cb.onRedo = [this] { events.add ("redo"); };
        cb.onRegisterMenu = [this] (int i) { events.add ("menu " + juce::String (i)); };
        header.presetCell().onStep = [this] (const presetmenu::Step& s) {
            events.add ("step " + juce::String (s.kind) + " " + juce::String (s.index));
        };
        header.presetCell().onOpenMenu = [this, &header] (juce::Component& anchor) {
            events.add (&anchor == &header.presetCell().nameButton() ? "menu at the name" : "menu elsewhere");
        };
    }
    juce::StringArray events;
};

juce::Point<int> centreOf (const ProductHeader& header, juce::Component& c)
{
    return header.getLocalArea (&c, c.getLocalBounds()).getCentre() + header.getPosition();
}

CompareCell::State activeState (int active)
{
    CompareCell::State s;
    s.active = active;
    return s;
}

/** One header on the stage, its callbacks heard, shown once the test has set it up. */
struct OneHeader : ::testing::Test
{
    OneHeader() : header (stage.addRow (HeaderStage::width).header), heard (header) {}

    ::testing::AssertionResult show()
    {
        window = std::make_unique<TestWindow> (stage);
        return window->waitUntilShown() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "not shown";
    }

    HeaderStage stage;
    ProductHeader& header;
    Heard heard;
    std::unique_ptr<TestWindow> window;
};

TEST_F (OneHeader, ADragFromOneMarkOntoAnotherCopiesAndIsNoClick)
{
    header.compareCell().update (activeState (1));
    ASSERT_TRUE (show());

    auto& cell = header.compareCell();
    const auto a = centreOf (header, *cell.registerButton (0));
    const auto c = centreOf (header, *cell.registerButton (2));

    ASSERT_TRUE (xdo::moveTo (a));
    ASSERT_TRUE (xdo::press());
    for (int x = a.x + 4; x < c.x; x += 4)
        ASSERT_TRUE (xdo::moveTo ({ x, a.y }));
    ASSERT_TRUE (xdo::moveTo (c));
    ASSERT_TRUE (pumpUntil ([&] { return cell.registerButton (2)->isDragOver(); }));
    EXPECT_TRUE (cell.registerButton (0)->isDraggingFrom());

    // The target shows the warm drop outline along its edge while the drag is over it.
    Screen screen;
    const auto target = header.getLocalArea (cell.registerButton (2), cell.registerButton (2)->getLocalBounds()) + header.getPosition();
    const auto leftEdge = juce::Rectangle<int> (target.getX() + 1, target.getY() + 6, 1, target.getHeight() - 12);
    EXPECT_TRUE (pumpUntil ([&] { return regionNear (screen.grab(), leftEdge, theme::warm, 60, 0.8); }))
        << regionNear (screen.grab(), leftEdge, theme::warm, 60, 0.8).message();

    ASSERT_TRUE (xdo::release());
    ASSERT_TRUE (pumpUntil ([&] { return heard.events.size() > 0; }));
    pumpFor (0.2);
    EXPECT_EQ (heard.events, juce::StringArray ("copy 0 2")) << "copied once and not also clicked";
    EXPECT_FALSE (cell.registerButton (2)->isDragOver());
    EXPECT_FALSE (cell.registerButton (0)->isDraggingFrom());
    EXPECT_TRUE (pumpUntil ([&] { return ! cell.isDragAndDropActive(); })) << "the drag image goes";

    // The next plain click on a mark selects again.
    ASSERT_TRUE (xdo::click (c));
    EXPECT_TRUE (pumpUntil ([&] { return heard.events.size() == 2; }));
    EXPECT_EQ (heard.events[1], "select 2");
}

TEST_F (OneHeader, APressIsAClickUpToSixPixelsAndTheRightButtonOnlyOpensTheMenu)
{
    header.compareCell().update (activeState (0));
    ASSERT_TRUE (show());

    auto& cell = header.compareCell();
    const auto b = centreOf (header, *cell.registerButton (1));
    const auto c = centreOf (header, *cell.registerButton (2));
    const auto d = centreOf (header, *cell.registerButton (3));

    const auto pressMoveRelease = [&] (juce::Point<int> from, juce::Point<int> by, int button) {
        return xdo::moveTo (from) && xdo::press (button) && xdo::moveTo (from + by / 2) && xdo::moveTo (from + by)
               && xdo::release (button);
    };

    // Six pixels of movement: still a click on the register.
    ASSERT_TRUE (pressMoveRelease (b, { 6, 0 }, 1));
    ASSERT_TRUE (pumpUntil ([&] { return heard.events.size() == 1; }));
    EXPECT_EQ (heard.events[0], "select 1");

    // Seven: a drag, dropped where it started, which copies nothing and is no click.
    ASSERT_TRUE (pressMoveRelease (b, { 7, 0 }, 1));
    ASSERT_TRUE (pressMoveRelease (b, { 0, 7 }, 1));
    pumpFor (0.3);
    EXPECT_EQ (heard.events.size(), 1) << heard.events.joinIntoString (", ");

    // The right button asks for the register's menu and neither selects nor drags, even across
    // to another register.
    ASSERT_TRUE (pressMoveRelease (c, { 0, 0 }, 3));
    ASSERT_TRUE (pressMoveRelease (c, d - c, 3));
    ASSERT_TRUE (pumpUntil ([&] { return heard.events.size() == 3; }));
    pumpFor (0.3);
    EXPECT_EQ (heard.events, juce::StringArray ({ "select 1", "menu 2", "menu 2" }));
    EXPECT_FALSE (cell.registerButton (3)->isDragOver());
}

TEST_F (OneHeader, ArrowsNameAndMarkReportTheirActionsAndClicksBelowTheStripPassThrough)
{
    std::vector<juce::StringArray> launched;
    const auto savedLauncher = linkLauncher();
    linkLauncher() = [&] (const juce::StringArray& command) { launched.push_back (command); return true; };

    CompareCell::State history = activeState (0);
    history.canUndo = true;
    header.compareCell().update (history);
    header.presetCell().update (factoryPresets (1, -1, "Default", false));
    header.resized();
    ASSERT_TRUE (show());

    auto& cell = header.compareCell();
    auto& presets = header.presetCell();
    struct Click
    {
        juce::Component* on;
        const char* heard;  // null: nothing
    };
    const Click clicks[] = {
        { &cell.undoButton(), "undo" },
        { &cell.redoButton(), nullptr },  // nothing to redo: the arrow is disabled
        { &presets.nextArrow(), "step 2 0" },
        { &presets.previousArrow(), "step 2 2" },
        { &presets.nameButton(), "menu at the name" },
    };
    for (const auto& click : clicks)
    {
        const auto before = heard.events.size();
        ASSERT_TRUE (xdo::click (centreOf (header, *click.on)));
        if (click.heard == nullptr)
        {
            pumpFor (0.3);
            EXPECT_EQ (heard.events.size(), before) << click.on->getName();
            continue;
        }
        ASSERT_TRUE (pumpUntil ([&] { return heard.events.size() == before + 1; })) << click.heard;
        EXPECT_EQ (heard.events[before], click.heard);
    }

    // Below the strip the header lets clicks through, except on its blister, whose mark opens
    // the product page through the kit's link opener.
    const auto strip = stage.headerBounds (0);
    ASSERT_TRUE (xdo::click ({ 700, strip.getY() + 40 }));
    ASSERT_TRUE (pumpUntil ([&] { return stage.clicksBelow (0) == 1; }));
    EXPECT_TRUE (launched.empty());

    ASSERT_TRUE (xdo::click ({ strip.getX() + 20, strip.getY() + 40 }));
    ASSERT_TRUE (pumpUntil ([&] { return launched.size() == 1; }));
    EXPECT_EQ (launched[0], (juce::StringArray { "xdg-open", "https://example.org/lumeral" }));
    EXPECT_EQ (stage.clicksBelow (0), 1);

    // A click in the strip between the cells is the header's own: it does not fall through.
    ASSERT_TRUE (xdo::click ({ cell.getRight() + header.getX() + 4, strip.getY() + 15 }));
    pumpFor (0.3);
    EXPECT_EQ (stage.clicksBelow (0), 1);

    linkLauncher() = savedLauncher;
}

TEST (HeaderGui, TheHeaderInItsStatesIsWrittenAsAScreenshot)
{
    HeaderStage stage;

    // 0: as it opens: register A, the default sound, nothing to undo.
    auto& opening = stage.addRow (HeaderStage::width);
    opening.header.compareCell().update (activeState (0));
    opening.header.presetCell().update (factoryPresets (1, -1, "Default", false));

    // 1: at work: register B active, A and B edited, undo possible, a preset edited, the pointer
    //    over register C.
    auto& working = stage.addRow (HeaderStage::width);
    CompareCell::State busy = activeState (1);
    busy.marked[0] = busy.marked[1] = true;
    busy.canUndo = true;
    busy.labels.undoLabel = "Decay";
    working.header.compareCell().update (busy);
    working.header.presetCell().update (factoryPresets (2, 0, "Octave cloud", true));

    // 2: a narrow window: the row shifts left and the name ends in dots.
    auto& narrow = stage.addRow (760);
    narrow.header.compareCell().update (activeState (3));
    narrow.header.presetCell().update (factoryPresets (2, 1, "Fifth shimmer", true));

    // 3: nothing in the right slots: the cells centre in the row.
    auto& bare = stage.addRow (HeaderStage::width, false);
    CompareCell::State redo = activeState (2);
    redo.canRedo = true;
    redo.marked[2] = true;
    bare.header.compareCell().update (redo);
    bare.header.presetCell().update (factoryPresets (2, 2, "Deep freeze", false));

    // 4: a register being dragged onto another.
    auto& dragging = stage.addRow (HeaderStage::width);
    dragging.header.compareCell().update (activeState (0));
    dragging.header.presetCell().update (factoryPresets (1, -1, "Default", false));

    for (size_t i = 0; i < 5; ++i)
        stage.row (i).header.resized();

    TestWindow window (stage);
    ASSERT_TRUE (window.waitUntilShown());
    Screen screen;

    const auto onScreen = [&] (size_t row, juce::Component& c) {
        auto& header = stage.row (row).header;
        return header.getLocalArea (&c, c.getLocalBounds()) + header.getPosition();
    };

    ASSERT_TRUE (xdo::moveTo (onScreen (1, *working.header.compareCell().registerButton (2)).getCentre()));
    const auto from = onScreen (4, *dragging.header.compareCell().registerButton (0)).getCentre();
    const auto to = onScreen (4, *dragging.header.compareCell().registerButton (3)).getCentre();
    // Hover first (its row is kept for the picture), then a drag held over D while the picture
    // is taken.
    ASSERT_TRUE (pumpUntil ([&] { return working.header.compareCell().registerButton (2)->isOver(); }));
    pumpFor (0.2);
    const auto hoveredRow = stage.headerBounds (1);
    const auto hoveredHeader = screen.grab (hoveredRow);
    const auto hovered = screen.grab (onScreen (1, *working.header.compareCell().registerButton (2)));
    ASSERT_TRUE (xdo::moveTo (from));
    ASSERT_TRUE (xdo::press());
    for (int x = from.x + 4; x < to.x; x += 6)
        ASSERT_TRUE (xdo::moveTo ({ x, from.y + 2 }));
    ASSERT_TRUE (xdo::moveTo (to));
    ASSERT_TRUE (pumpUntil ([&] { return dragging.header.compareCell().registerButton (3)->isDragOver(); }));
    pumpFor (0.2);
    auto shot = screen.grab (stage.getBounds());
    ASSERT_TRUE (xdo::release());
    pumpFor (0.1);
    {
        juce::Graphics g (shot);
        g.drawImageAt (hoveredHeader, hoveredRow.getX(), hoveredRow.getY());
    }

    const auto file = writePng (shot, "HeaderChrome.states");
    ASSERT_GT (file.getSize(), 0);
    std::cout << "header states: " << file.getFullPathName() << "\n";

    // What a person should see in it.
    // The active register's violet outline, on A in row 0 and on B in row 1.
    for (const auto& [row, index] : { std::pair<size_t, int> { 0, 0 }, { 1, 1 }, { 2, 3 } })
    {
        const auto mark = onScreen (row, *stage.row (row).header.compareCell().registerButton (index));
        EXPECT_TRUE (regionNear (shot, { mark.getX() + 1, mark.getCentreY() - 3, 1, 6 }, theme::accent, 50, 0.5))
            << "row " << row << " register " << index;
    }
    // The edited marks' warm dots and the preset's edited dot.
    for (const int index : { 0, 1 })
    {
        const auto mark = onScreen (1, *working.header.compareCell().registerButton (index));
        EXPECT_GT (shareNear (shot, { mark.getRight() - 7, mark.getY() + 3, 4, 4 }, theme::warm, 60), 0.25) << index;
    }
    const auto& preset = working.header.presetCell();
    const auto presetOnScreen = onScreen (1, working.header.presetCell());
    EXPECT_GT (shareNear (shot, { presetOnScreen.getX() + preset.dotX(), presetOnScreen.getY() + 4, 5, 20 }, theme::warm, 60), 0.05);
    // The hovered register is lighter than an idle one.
    const auto idle = screen.grab (onScreen (1, *working.header.compareCell().registerButton (3)));
    EXPECT_GT (averageColour (hovered, hovered.getBounds().reduced (3)).getBrightness(),
               averageColour (idle, idle.getBounds().reduced (3)).getBrightness());
    // The maker's name in lilac and the product's in white beside the mark, in every row that
    // starts at the window's edge.
    for (const size_t row : { 0, 1, 3, 4 })
    {
        const auto blister = onScreen (row, stage.row (row).header.brandMark());
        const juce::Rectangle<int> names { blister.getX() + 54, blister.getY() + 5, blister.getWidth() - 60, 39 };
        EXPECT_GT (shareNear (shot, names, theme::lilacBright, 40), 0.02) << row;
        EXPECT_GT (shareNear (shot, names, juce::Colours::white, 40), 0.02) << row;
    }
    // The narrow row starts left of the window; the name there ends in dots.
    EXPECT_LT (narrow.header.brandBlister().getX(), 0);
    EXPECT_TRUE (narrow.header.presetCell().nameButton().shownText().endsWith ("...")) << narrow.header.presetCell().nameButton().shownText();
}

} // namespace
