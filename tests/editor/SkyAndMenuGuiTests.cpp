// The sky behind the face and the face's menus, each case on an X server of its own: what the
// menus' results do to the face, the sky and the settings; that a result arriving after the
// editor has gone does nothing (this executable runs under the address sanitiser); one sky at a
// time through rebuilds while the live sky draws; the play toggle; and every menu opened as a
// person opens it, written as a screenshot.
#include "EditorHost.h"

#include "appkit/GlGuard.h"
#include "appkit/Theme.h"
#include "processor/FactoryPresets.h"

#include "ToneFile.h"

#include <gtest/gtest.h>

namespace
{
using namespace editortest;
using namespace lumeral::testing;
using keldaworks::appkit::GlGuard;
using lumeral::SkyKind;

bool waitTicks (LumeralEditor& editor, int ticks)
{
    const int target = editor.getTickCount() + ticks;
    return pumpUntil ([&] { return editor.getTickCount() >= target; }, 5.0);
}

EditorHost::Options withSwitches (std::map<juce::String, juce::String> switches)
{
    EditorHost::Options o;
    o.switches = std::move (switches);
    return o;
}

/** How many skies of each kind the face holds: live-sky views on the canvas, picture skies on the editor. */
std::pair<int, int> skiesOf (LumeralEditor& editor)
{
    int views = 0, pictures = 0;
    for (auto* c : editor.parts().canvas.getChildren())
        views += dynamic_cast<lumeral::sky::SkyView*> (c) != nullptr ? 1 : 0;
    for (auto* c : editor.getChildren())
        pictures += dynamic_cast<lumeral::sky::SkyPictures*> (c) != nullptr ? 1 : 0;
    return { views, pictures };
}

/** The guard's files of this test (its folder is in the test's own home). */
juce::String glLog (LumeralEditor& editor)
{
    return editor.getGpuHost().guard().logFile().loadFileAsString();
}

//==============================================================================
TEST (SkyAndMenus, TheSetupMenusViewAndSizeItemsActOnTheFace)
{
    EditorHost host;
    auto& editor = host.editor();
    auto& w = host.processor().getWorkspace();
    const auto result = editor.setupMenuResult();
    const bool before = w.showVoiceB.load();
    const int changes = w.changeCount.load();

    result (11);
    EXPECT_NE (w.showVoiceB.load(), before);
    EXPECT_EQ (editor.parts().rowTwo[0]->isVisible(), w.showVoiceB.load()) << "the face follows at once";
    result (11);
    EXPECT_EQ (w.showVoiceB.load(), before);
    EXPECT_EQ (w.changeCount.load(), changes + 2) << "each choice counts one change";

    for (const auto& [id, flag] : { std::pair { 12, &w.showBloom }, std::pair { 13, &w.showDuck } })
    {
        const bool was = flag->load();
        result (id);
        EXPECT_NE (flag->load(), was) << id;
    }
    EXPECT_EQ (w.changeCount.load(), changes + 4);
    EXPECT_FALSE (editor.parts().rowTwo[3]->isVisible()) << "bloom hidden";

    // 125 %: 1700 x 956 fits this 1920 x 1080 screen; the choice is stored at once.
    result (42);
    EXPECT_EQ (editor.getWidth(), 1700);
    EXPECT_EQ (editor.getHeight(), 956);
    EXPECT_NEAR (host.settings().getDoubleValue ("zoom"), 1.25, 1e-9);
    // The disabled lines cannot be chosen; were they, nothing would happen.
    for (int id : { -1, -2, 0, 18, 39, 45 })
        result (id);
    EXPECT_EQ (editor.getWidth(), 1700);
    EXPECT_EQ (w.changeCount.load(), changes + 4);
}

TEST (SkyAndMenus, TheSkyItemsSetTheModeAndRebuildOneSkyAtATime)
{
    EditorHost host (withSwitches ({ { "LUMERAL_SKY", "" } }));
    auto& editor = host.editor();
    auto& guard = editor.getGpuHost().guard();
    const auto result = editor.setupMenuResult();

    // Pictures: the guard keeps the choice and the sky stands without GL, with no reason.
    result (15);
    guard.reload();
    EXPECT_EQ (guard.mode(), GlGuard::pictures);
    EXPECT_NE (editor.skyKind(), SkyKind::live);
    EXPECT_TRUE (editor.getFallbackReason().isEmpty()) << editor.getFallbackReason();
    EXPECT_TRUE (editor.isTimerRunning());

    // Live: GL draws on this software renderer too, and the GPU host's frames drive the tick.
    result (14);
    guard.reload();
    EXPECT_EQ (guard.mode(), GlGuard::live);
    ASSERT_EQ (editor.skyKind(), SkyKind::live);
    EXPECT_FALSE (editor.isTimerRunning()) << "the paced frames drive the tick";
    ASSERT_TRUE (pumpUntil ([&] { return editor.getSkyView() != nullptr && editor.getSkyView()->frames.load() > 5; }, 10.0))
        << "the live sky draws";

    // Rebuilds while frames are in flight: one sky at a time, and no frame of a deleted sky
    // (the address sanitiser would catch the GL thread in a freed view).
    for (int i = 0; i < 12; ++i)
    {
        result (i % 2 == 0 ? 15 : 14);
        const auto [views, pictures] = skiesOf (editor);
        EXPECT_EQ (views + pictures, 1) << "rebuild " << i;
        pumpFor (0.05 * (i % 3));
    }
    ASSERT_EQ (editor.skyKind(), SkyKind::live);
    EXPECT_TRUE (pumpUntil ([&] { return editor.getSkyView()->frames.load() > 3; }, 10.0));
    // The first status after a rebuild has no base to count from.
    ASSERT_TRUE (waitTicks (editor, 16));
    EXPECT_TRUE (editor.getStatusText().contains (" fps")) << editor.getStatusText();

    // Auto on a software renderer: GL is refused and the pictures stand in, saying why.
    result (16);
    // (The view stops drawing as soon as it is refused; the guard then decides and the face rebuilds.)
    ASSERT_TRUE (pumpUntil ([&] { return editor.getFallbackReason().isNotEmpty(); }, 3.5)) << "fell back within 3.5 s";
    EXPECT_NE (editor.skyKind(), SkyKind::live);
    EXPECT_TRUE (editor.getFallbackReason().startsWith ("a software renderer: ")) << editor.getFallbackReason();
    EXPECT_TRUE (editor.getFallbackReason().containsIgnoreCase ("llvmpipe")) << editor.getFallbackReason();
    EXPECT_EQ (skiesOf (editor).first + skiesOf (editor).second, 1);
    EXPECT_TRUE (editor.isTimerRunning());

    // "Try the live sky again" forgets the fall-back, which the renderer then earns once more.
    result (17);
    EXPECT_TRUE (glLog (editor).contains ("tried again by hand")) << glLog (editor);
    ASSERT_TRUE (pumpUntil ([&] { return editor.skyKind() != SkyKind::live && editor.getFallbackReason().isNotEmpty(); }, 3.5));
    guard.reload();
    EXPECT_EQ (guard.mode(), GlGuard::automatic);
}

TEST (SkyAndMenus, AMenuResultAfterTheEditorIsGoneDoesNothing)
{
    ASSERT_TRUE (writeTone (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("samples/Lumeral/tone.wav"), 440.0, 0.5));
    EditorHost host;
    auto& w = host.processor().getWorkspace();
    auto& editor = host.editor();
    const auto setup = editor.setupMenuResult();
    const auto preset = editor.presetMenuResult();
    const auto copy = editor.registerMenuResult (0);
    const auto loop = editor.loopMenuResult();

    // The same callbacks act while the editor lives...
    loop (100);
    EXPECT_EQ (host.processor().getLoopPlayer().currentName(), "tone");
    host.processor().getLoopPlayer().release();

    // ...and do nothing once it is gone.
    const bool voiceB = w.showVoiceB.load();
    const int changes = w.changeCount.load();
    const int presetIndex = w.presetIndex();
    host.deleteEditor();
    setup (11);
    setup (15);
    setup (42);
    preset (3);
    copy (2);
    loop (100);
    pumpFor (0.2);
    EXPECT_EQ (w.showVoiceB.load(), voiceB);
    EXPECT_EQ (w.changeCount.load(), changes);
    EXPECT_EQ (w.presetIndex(), presetIndex);
    EXPECT_FALSE (w.compareHistory().hasUndo (1));
    EXPECT_TRUE (host.processor().getLoopPlayer().currentName().isEmpty());

    // A menu left open when its editor goes is dismissed with it.
    ASSERT_TRUE (host.showEditor());
    ASSERT_TRUE (xdo::click (EditorHost::centreOf (host.editor().parts().gear)));
    pumpFor (0.3);
    host.deleteEditor();
    pumpFor (0.5);
    EXPECT_EQ (w.changeCount.load(), changes);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << "no menu is left open";
}

TEST (SkyAndMenus, PlayWithoutLoopFilesStaysStillAndWithThemPlaysTheChosenLoop)
{
    {
        EditorHost host;
        auto& play = host.editor().parts().playButton;
        EXPECT_TRUE (host.processor().getLoops().isEmpty());
        host.editor().togglePlay();
        EXPECT_FALSE (host.processor().getLoopPlayer().isActive());
        EXPECT_EQ (play.getButtonText(), "Play");
        EXPECT_FALSE (play.isVisible()) << "the face keeps its Play button hidden";
        EXPECT_EQ (play.getHeight(), 0);
    }

    const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("samples/Lumeral");
    ASSERT_TRUE (writeTone (folder.getChildFile ("a first.wav"), 330.0, 0.5));
    ASSERT_TRUE (writeTone (folder.getChildFile ("b second.wav"), 660.0, 0.5));
    EditorHost host;
    auto& editor = host.editor();
    auto& player = host.processor().getLoopPlayer();
    auto parts = editor.parts();
    ASSERT_EQ (host.processor().getLoops().size(), 2);

    // Choosing a loop loads it and names the Loop button; it does not start it.
    editor.loopMenuResult() (101);
    EXPECT_EQ (player.currentName(), "b second");
    EXPECT_EQ (parts.loopButton.getButtonText(), "b second");
    EXPECT_FALSE (player.isActive());
    editor.loopMenuResult() (102); // past the list: nothing
    EXPECT_EQ (player.currentName(), "b second");

    // The Play button's click: plays the chosen loop, then stops it.
    parts.playButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return player.isActive(); }));
    EXPECT_EQ (player.currentName(), "b second");
    EXPECT_EQ (parts.playButton.getButtonText(), "Stop");
    editor.togglePlay();
    EXPECT_FALSE (player.isActive());
    EXPECT_EQ (parts.playButton.getButtonText(), "Play");

    // With nothing loaded, play takes the first file.
    player.release();
    editor.togglePlay();
    EXPECT_TRUE (player.isActive());
    EXPECT_EQ (player.currentName(), "a first");
    editor.togglePlay();
}

TEST (SkyAndMenus, EachMenuOpensAtItsControlAsAPersonOpensIt)
{
    EditorHost host;
    auto& editor = host.editor();
    auto parts = editor.parts();
    auto& w = host.processor().getWorkspace();
    Screen screen;
    ASSERT_TRUE (waitTicks (editor, 3));

    // A menu is open when it holds the modal state; what lies where it opens changes then.
    const auto menuOpen = [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; };
    const auto opens = [&] (const juce::String& name, juce::Rectangle<int> where, const std::function<bool()>& open) {
        where = where.getIntersection (screen.bounds());
        const auto before = screen.grab (where);
        if (! open() || ! pumpUntil (menuOpen))
            return false;
        const bool changed = pumpUntil ([&] { return meanDifference (screen.grab (where), before) > 2.0; });
        pumpFor (0.3);
        writePng (screen.grab ({ 0, 0, 1920, 800 }), "SkyAndMenus." + name);
        return changed;
    };
    const auto closes = [&] { return xdo::key ("Escape") && pumpUntil ([&] { return ! menuOpen(); }); };

    const auto gear = parts.gear.getScreenBounds();
    EXPECT_TRUE (opens ("setupMenu", { gear.getX() - 600, gear.getBottom(), 1200, 400 },
                        [&] { return (bool) xdo::click (gear.getCentre()); }));
    ASSERT_TRUE (closes());

    const auto name = parts.header.presetCell().nameButton().getScreenBounds();
    EXPECT_TRUE (opens ("presetMenu", { name.getX() - 100, name.getBottom(), 400, 150 },
                        [&] { return (bool) xdo::click (name.getCentre()); }));
    // Down to the third preset and Return: it is loaded.
    ASSERT_TRUE (xdo::key ("Down"));
    ASSERT_TRUE (xdo::key ("Down"));
    ASSERT_TRUE (xdo::key ("Down"));
    ASSERT_TRUE (xdo::key ("Return"));
    EXPECT_TRUE (pumpUntil ([&] { return w.presetIndex() == 2; })) << w.presetIndex();
    EXPECT_EQ (parts.header.presetCell().state().name, lumeral::factoryPresetName (2));

    auto* registerB = parts.header.compareCell().registerButton (1);
    ASSERT_NE (registerB, nullptr);
    const auto b = registerB->getScreenBounds();
    EXPECT_TRUE (opens ("registerMenu", { b.getX() - 100, b.getBottom(), 300, 130 },
                        [&] { return (bool) xdo::click (b.getCentre(), 3); }));
    // "Copy to D" is the third item under the header.
    ASSERT_TRUE (xdo::key ("Down"));
    ASSERT_TRUE (xdo::key ("Down"));
    ASSERT_TRUE (xdo::key ("Down"));
    ASSERT_TRUE (xdo::key ("Return"));
    EXPECT_TRUE (pumpUntil ([&] { return ! w.compareHistory().hasUndo (3); })) << "B was copied to D";

    // Without an interface the input menu says where to choose one.
    const auto input = parts.inputButton.getScreenBounds();
    EXPECT_TRUE (opens ("inputMenuWithoutInterface", { input.getX() - 300, input.getBottom(), 700, 60 },
                        [&] { return (bool) xdo::click (input.getCentre()); }));
    EXPECT_TRUE (closes());
}

} // namespace

namespace
{
/** The tooltip of the face's tip area. */
juce::String tipOf (LumeralEditor& editor)
{
    auto* client = dynamic_cast<juce::TooltipClient*> (&editor.parts().tipArea);
    return client != nullptr ? client->getTooltip() : juce::String ("(no tooltip client)");
}

/** The status the face makes at its next 15th tick. */
juce::String nextStatus (LumeralEditor& editor)
{
    waitTicks (editor, 16);
    return editor.getStatusText();
}

TEST (SkyAndMenus, ThePictureSkyStandsInWhenForcedOrChosenAndSaysWhyWhenGlFellBack)
{
    // Forced, in any letter case: the pictures, with no reason and the setup's own tip.
    {
        auto o = withSwitches ({ { "LUMERAL_SKY", "Pictures" } });
        o.pictures = true;
        EditorHost host (o);
        auto& editor = host.editor();
        ASSERT_NE (editor.getSkyPictures(), nullptr);
        EXPECT_EQ (editor.skyKind(), SkyKind::pictures);
        EXPECT_EQ (editor.getSkyView(), nullptr);
        EXPECT_TRUE (editor.getFallbackReason().isEmpty());
        nextStatus (editor);
        const auto status = nextStatus (editor);
        EXPECT_TRUE (status.contains ("pictures")) << status;
        EXPECT_FALSE (status.contains ("GL fell back")) << status;
        EXPECT_FALSE (status.startsWith ("0 fps")) << status << ": the pictures move";
        EXPECT_TRUE (tipOf (editor).endsWith ("(Setup: Sky)")) << tipOf (editor);
    }

    // A fall-back this version recorded: no GL is tried, and the pictures say why.
    const auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Tallowmere/Lumeral");
    ASSERT_TRUE (folder.createDirectory());
    {
        juce::PropertiesFile::Options o;
        juce::PropertiesFile gl (folder.getChildFile ("GL.settings"), o);
        gl.setValue ("mode", "auto");
        gl.setValue ("fallback", "a shader did not build: clouds");
        gl.setValue ("fallbackVersion", "0.1.5");
        ASSERT_TRUE (gl.save());
    }
    for (const char* other : { "", "picturesque" })
    {
        auto o = withSwitches ({ { "LUMERAL_SKY", other } });
        o.pictures = true;
        EditorHost host (o);
        auto& editor = host.editor();
        EXPECT_EQ (editor.skyKind(), SkyKind::pictures) << other;
        EXPECT_EQ (editor.getFallbackReason(), "a shader did not build: clouds");
        const auto status = nextStatus (editor);
        EXPECT_TRUE (status.endsWith ("GL fell back")) << status;
        EXPECT_EQ (tipOf (editor),
                   "The sky without GL, as GL fell back on this machine: a shader did not build: clouds (Setup: Try the live sky again)");

        // The user's choice of pictures hides the reason; the mode is kept by the guard.
        editor.setupMenuResult() (15);
        EXPECT_EQ (editor.skyKind(), SkyKind::pictures);
        EXPECT_TRUE (editor.getFallbackReason().isEmpty());
        EXPECT_FALSE (nextStatus (editor).contains ("GL fell back"));
        editor.setupMenuResult() (16);
        EXPECT_EQ (editor.getFallbackReason(), "a shader did not build: clouds");
    }
}

TEST (SkyAndMenus, WithoutItsPicturesTheFaceShowsTheStillAndSaysSo)
{
    EditorHost host; // the host's picture sky has no pictures
    auto& editor = host.editor();
    EXPECT_EQ (editor.skyKind(), SkyKind::still);
    EXPECT_EQ (editor.getSkyPictures(), nullptr);
    ASSERT_NE (editor.getSkyView(), nullptr);
    EXPECT_EQ (editor.getSkyView()->refusal(), "the pictures could not be read");
    EXPECT_EQ (nextStatus (editor), "still");
    EXPECT_EQ (tipOf (editor), "The picture is the still: the pictures could not be read");
    EXPECT_FALSE (editor.getGpuHost().isLive()) << "no GL starts for the still";
    EXPECT_TRUE (editor.isTimerRunning());
    Screen screen;
    const auto shot = screen.grab (editor.getScreenBounds());
    writePng (shot, "SkyAndMenus.stillSky");
    EXPECT_FALSE (regionNear (shot, { 500, 300, 200, 100 }, keldaworks::appkit::theme::bgEditor, 3, 0.5)) << "the still is drawn";
}
} // namespace
