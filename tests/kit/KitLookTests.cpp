// The kit's look as a person sees it. The look sheet is drawn into an image and the popup menu
// really opens on the test's X server; both are written as PNGs into build/gui-screenshots. The
// checks make sure each thing was drawn where it should be; nothing is compared with a stored
// picture.

#include "GuiTestHost.h"
#include "KitSheet.h"

#include "appkit/ChromeFonts.h"
#include "appkit/Clipboard.h"
#include "appkit/Theme.h"
#include "appkit/chrome/MenuLook.h"

#include <gtest/gtest.h>

namespace
{
using namespace lumeral::testing;
namespace theme = keldaworks::appkit::theme;

TEST (KitLook, TheLookSheetShowsTheMarkEveryIconAndTheFonts)
{
    const auto sheet = drawKitSheet();
    const auto file = writePng (sheet, "KitLook.sheet");
    ASSERT_GT (file.getSize(), 0);
    const auto reread = juce::ImageFileFormat::loadFrom (file);
    ASSERT_EQ (reread.getWidth(), KitSheetLayout::width);
    ASSERT_EQ (reread.getHeight(), KitSheetLayout::height);

    // The large white mark shows all three of its greys.
    const auto big = KitSheetLayout::markCell ((int) std::size (KitSheetLayout::markSizes) - 1);
    EXPECT_GT (shareNear (reread, big, juce::Colour (0xffffffff), 6), 0.03);
    EXPECT_GT (shareNear (reread, big, juce::Colour (0xff999999), 6), 0.03);
    EXPECT_GT (shareNear (reread, big, juce::Colour (0xff444444), 6), 0.01);

    // Even the smallest mark leaves a visible print; the product icon carries the mark in lilac.
    EXPECT_LT (shareNear (reread, KitSheetLayout::markCell (0), theme::bgEditor, 24), 0.99);
    EXPECT_GT (shareNear (reread, KitSheetLayout::productIconArea(), theme::lilacBright, 6), 0.02);
    EXPECT_LT (shareNear (reread, KitSheetLayout::menuArea(), theme::bgEditor, 24), 0.5);

    for (int i = 0; i < (int) std::size (KitSheetLayout::iconIds); ++i)
        for (int state = 0; state < 4; ++state)
            EXPECT_LT (shareNear (reread, KitSheetLayout::iconArea (i, state), theme::bgEditor, 24), 0.98)
                << "icon " << KitSheetLayout::iconIds[i] << " state " << state;
}

struct MenuHost : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (theme::bgEditor); }
};

TEST (KitLook, APopupMenuOpensInTheMenuLook)
{
    const auto chrome = kitMenuTheme();
    keldaworks::appkit::chrome::MenuLook look (chrome);

    MenuHost host;
    host.setSize (420, 320);
    TestWindow window (host);
    ASSERT_TRUE (window.waitUntilShown());

    juce::PopupMenu menu;
    menu.setLookAndFeel (&look);
    menu.addSectionHeader ("FACTORY PRESETS");
    menu.addItem (1, "Default sound", true, true);
    menu.addItem (2, "Octave cloud");
    menu.addItem (3, "Fifth shimmer");
    menu.addSeparator();
    menu.addItem (4, "Copy A to B", false);

    int result = -1;
    const juce::Rectangle<int> anchor (20, 10, 120, 20);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea (anchor).withMinimumWidth (200),
                        [&result] (int chosen) { result = chosen; });

    // The menu opens below its anchor, in the look's background.
    Screen screen;
    const auto background = chrome.background.brighter (0.25f);
    const juce::Rectangle<int> menuArea (20, 30, 200, 120);
    ASSERT_TRUE (pumpUntil ([&] { return shareNear (screen.grab (menuArea), menuArea.withZeroOrigin(), background, 6) > 0.5; }))
        << regionNear (screen.grab (menuArea), menuArea.withZeroOrigin(), background, 6, 0.5).message();

    // Hovering an item lights its row: the accent at 0.35 over the background, under the pointer.
    ASSERT_TRUE (xdo::moveTo ({ 120, 30 + 60 }));
    const auto lit = look.findColour (juce::PopupMenu::highlightedBackgroundColourId);
    const auto litOverBackground = background.interpolatedWith (lit.withAlpha (1.0f), lit.getFloatAlpha());
    EXPECT_TRUE (pumpUntil ([&] { return pixelNear (screen.grab(), { 190, 90 }, litOverBackground, 10); }))
        << pixelNear (screen.grab(), { 190, 90 }, litOverBackground, 10).message();
    EXPECT_TRUE (pixelNear (screen.grab(), { 190, 40 }, background, 6)) << "the header row stays unlit";
    writePng (screen.grab ({ 0, 0, 420, 320 }), "KitLook.popupMenu");

    ASSERT_TRUE (xdo::key ("Escape"));
    EXPECT_TRUE (pumpUntil ([&] { return result == 0; })) << result;
    juce::PopupMenu::dismissAllActiveMenus();
}

TEST (KitLook, TheDefaultClipboardWriterCopiesWhereADisplayIs)
{
    ASSERT_FALSE (juce::Desktop::getInstance().getDisplays().displays.isEmpty());
    const auto stamp = juce::String::fromUTF8 ("Lumeral  v0.1.5  g1234567  2026-12-31 13:05 (UTC)\nLinux x86_64 · Standalone");
    keldaworks::appkit::copyToClipboard (stamp);
    EXPECT_TRUE (pumpUntil ([&] { return juce::SystemClipboard::getTextFromClipboard() == stamp; }))
        << juce::SystemClipboard::getTextFromClipboard();
}

} // namespace
