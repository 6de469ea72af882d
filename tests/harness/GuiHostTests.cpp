// The GUI test host on an X server of its own: what xdotool does arrives where it points, and
// what a component or an OpenGL context paints is read back from the screen where it was painted.

#include "GuiTestHost.h"

#include "appkit/Theme.h"

#include <juce_opengl/juce_opengl.h>

#include <gtest/gtest.h>

#include <atomic>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{

using namespace lumeral::testing;

// Red, green and blue differ in each, so a swapped channel order shows.
const juce::Colour kByClicks[] = { juce::Colour (200, 80, 30), juce::Colour (30, 200, 80), juce::Colour (80, 30, 200) };
const juce::Rectangle<int> kMarker { 20, 30, 10, 10 };

/** Paints itself in the colour of how often it was clicked, with a white square at kMarker;
    keeps where the presses landed. */
struct ClickTarget : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (kByClicks[juce::jmin (clicks, 2)]);
        g.setColour (juce::Colours::white);
        g.fillRect (kMarker);
    }

    void mouseDown (const juce::MouseEvent& e) override
    {
        ++clicks;
        lastPress = e.getPosition();
        repaint();
    }

    int clicks = 0;
    juce::Point<int> lastPress { -1, -1 };
};

TEST (GuiHost, ClicksLandWhereTheyPointAndWhatIsPaintedIsReadBackThere)
{
    ClickTarget target;
    target.setSize (240, 160);
    TestWindow window (target);
    ASSERT_TRUE (window.waitUntilShown());
    EXPECT_EQ (window.window().getScreenBounds(), juce::Rectangle<int> (0, 0, 240, 160));

    Screen screen;
    ASSERT_TRUE (screen.isOpen());
    EXPECT_EQ (screen.bounds(), juce::Rectangle<int> (0, 0, 1920, 1080));

    const juce::Rectangle<int> face { 0, 0, 240, 160 };
    const juce::Rectangle<int> awayFromTheMarker { 40, 0, 200, 160 };
    ASSERT_TRUE (pumpUntil ([&] { return regionNear (screen.grab (face), awayFromTheMarker, kByClicks[0], 2); }))
        << regionNear (screen.grab (face), awayFromTheMarker, kByClicks[0], 2).message();
    // The marker sits exactly where it was painted: its edge pixels in, their neighbours out.
    const auto first = screen.grab (face);
    EXPECT_TRUE (regionNear (first, kMarker, juce::Colours::white, 2, 1.0));
    for (const auto p : { juce::Point<int> (19, 30), juce::Point<int> (30, 39), juce::Point<int> (20, 29), juce::Point<int> (29, 40) })
        EXPECT_TRUE (pixelNear (first, p, kByClicks[0], 2));
    EXPECT_TRUE (pixelNear (first, { 29, 39 }, juce::Colours::white, 2));

    struct Click
    {
        juce::Point<int> at;
        int clicksAfter;
    };
    for (const Click c : { Click { { 120, 90 }, 1 }, Click { { 7, 152 }, 2 } })
    {
        ASSERT_TRUE (xdo::click (c.at));
        ASSERT_TRUE (pumpUntil ([&] { return target.clicks == c.clicksAfter; })) << target.clicks;
        EXPECT_EQ (target.lastPress, c.at);
        EXPECT_TRUE (pumpUntil ([&] { return regionNear (screen.grab (face), awayFromTheMarker, kByClicks[c.clicksAfter], 2); }))
            << regionNear (screen.grab (face), awayFromTheMarker, kByClicks[c.clicksAfter], 2).message();
    }

    // What a person looks at afterwards is what the test saw.
    const auto shot = screen.grab (face);
    const auto file = writePng (shot, "GuiHost.clicks");
    ASSERT_TRUE (file.existsAsFile());
    const auto reread = juce::ImageFileFormat::loadFrom (file);
    ASSERT_EQ (reread.getBounds(), shot.getBounds());
    EXPECT_TRUE (pixelNear (reread, { 100, 100 }, kByClicks[2], 0));
    EXPECT_TRUE (pixelNear (reread, { 25, 35 }, juce::Colours::white, 0));
}

/** Keeps every mouse, wheel and key event it gets, and paints a white dot where the last drag
    event was. */
struct InputRecorder : juce::Component
{
    struct Drag
    {
        juce::Point<int> at;
        bool shift;
    };

    InputRecorder() { setWantsKeyboardFocus (true); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (kByClicks[0]);
        if (! drags.empty())
        {
            g.setColour (juce::Colours::white);
            g.fillRect (juce::Rectangle<int> (7, 7).withCentre (drags.back().at));
        }
    }

    void mouseDown (const juce::MouseEvent& e) override { downs.push_back (e.getPosition()); }
    void mouseUp (const juce::MouseEvent& e) override { ups.push_back (e.getPosition()); }
    void mouseDrag (const juce::MouseEvent& e) override
    {
        drags.push_back ({ e.getPosition(), e.mods.isShiftDown() });
        repaint();
    }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override { wheelY.push_back (wheel.deltaY); }
    bool keyPressed (const juce::KeyPress& key) override
    {
        keys.push_back (key);
        return true;
    }

    std::vector<juce::Point<int>> downs, ups;
    std::vector<Drag> drags;
    std::vector<float> wheelY;
    std::vector<juce::KeyPress> keys;
};

TEST (GuiHost, DragsWithShiftPartWayWheelAndKeysArriveAsAPersonGivesThem)
{
    InputRecorder recorder;
    recorder.setSize (300, 200);
    TestWindow window (recorder);
    ASSERT_TRUE (window.waitUntilShown());
    Screen screen;

    // A drag by hand, with Shift held for its middle stretch.
    ASSERT_TRUE (xdo::moveTo ({ 50, 150 }));
    ASSERT_TRUE (xdo::press());
    ASSERT_TRUE (xdo::moveTo ({ 50, 120 }));
    ASSERT_TRUE (xdo::holdKey ("shift"));
    ASSERT_TRUE (xdo::moveTo ({ 50, 90 }));
    ASSERT_TRUE (xdo::releaseKey ("shift"));
    ASSERT_TRUE (xdo::moveTo ({ 64, 70 }));
    ASSERT_TRUE (xdo::release());
    ASSERT_TRUE (pumpUntil ([&] { return recorder.ups.size() == 1; }));

    ASSERT_EQ (recorder.downs.size(), 1u);
    EXPECT_EQ (recorder.downs.front(), juce::Point<int> (50, 150));
    EXPECT_EQ (recorder.ups.front(), juce::Point<int> (64, 70));
    struct Seen
    {
        juce::Point<int> at;
        bool shift;
    };
    const Seen expected[] = { { { 50, 120 }, false }, { { 50, 90 }, true }, { { 64, 70 }, false } };
    for (const auto& e : expected)
    {
        const auto found = std::find_if (recorder.drags.begin(), recorder.drags.end(), [&] (const auto& d) { return d.at == e.at; });
        ASSERT_NE (found, recorder.drags.end()) << "no drag event at " << e.at.toString();
        EXPECT_EQ (found->shift, e.shift) << e.at.toString();
    }
    // The dot is painted at the drag's end, and read back there.
    EXPECT_TRUE (pumpUntil ([&] { return regionNear (screen.grab(), { 62, 68, 5, 5 }, juce::Colours::white, 2, 1.0); }));
    EXPECT_TRUE (pixelNear (screen.grab(), { 50, 150 }, kByClicks[0], 2));

    // One gesture in even steps.
    recorder.drags.clear();
    ASSERT_TRUE (xdo::drag ({ 200, 50 }, { 260, 150 }, 5));
    ASSERT_TRUE (pumpUntil ([&] { return recorder.ups.size() == 2; }));
    EXPECT_EQ (recorder.downs.back(), juce::Point<int> (200, 50));
    ASSERT_EQ (recorder.drags.size(), 5u);
    EXPECT_EQ (recorder.drags[2].at, juce::Point<int> (236, 110));
    EXPECT_EQ (recorder.drags.back().at, juce::Point<int> (260, 150));
    EXPECT_TRUE (pumpUntil ([&] { return pixelNear (screen.grab(), { 260, 150 }, juce::Colours::white, 2); }));
    writePng (screen.grab ({ 0, 0, 300, 200 }), "GuiHost.drags");

    // The wheel, both ways.
    ASSERT_TRUE (xdo::wheel ({ 150, 100 }, 2));
    ASSERT_TRUE (pumpUntil ([&] { return recorder.wheelY.size() == 2; })) << recorder.wheelY.size();
    ASSERT_TRUE (xdo::wheel ({ 150, 100 }, -1));
    ASSERT_TRUE (pumpUntil ([&] { return recorder.wheelY.size() == 3; })) << recorder.wheelY.size();
    EXPECT_GT (recorder.wheelY[0], 0.0f);
    EXPECT_GT (recorder.wheelY[1], 0.0f);
    EXPECT_LT (recorder.wheelY[2], 0.0f);

    // Keys, once a click gave the component the focus.
    ASSERT_TRUE (xdo::click ({ 150, 100 }));
    ASSERT_TRUE (pumpUntil ([&] { return recorder.hasKeyboardFocus (false); }));
    ASSERT_TRUE (xdo::type ("ab"));
    ASSERT_TRUE (xdo::key ("shift+Return"));
    ASSERT_TRUE (pumpUntil ([&] { return recorder.keys.size() == 3; })) << recorder.keys.size();
    const juce::KeyPress typed[] = { juce::KeyPress ('a', {}, 'a'), juce::KeyPress ('b', {}, 'b'),
                                     juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0) };
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ (recorder.keys[i], typed[i]) << recorder.keys[i].getTextDescription();
    EXPECT_EQ (recorder.keys[0].getTextCharacter(), 'a');
}

TEST (GuiHost, TheProcessorsEditorFillsTheWindowFollowsItsSizeAndGoesBeforeTheProcessor)
{
    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    juce::AudioProcessorEditor* editor = nullptr;
    {
        TestWindow window (*processor);
        editor = window.editor();
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (&window.content(), editor);
        EXPECT_EQ (processor->getActiveEditor(), editor);
        ASSERT_TRUE (window.waitUntilShown());
        EXPECT_EQ (window.window().getScreenBounds(), editor->getScreenBounds());
        EXPECT_EQ (editor->getScreenPosition(), juce::Point<int>());

        const auto size = editor->getBounds().getBottomRight();
        editor->setSize (size.x + 40, size.y + 30);
        EXPECT_EQ (window.window().getScreenBounds(), juce::Rectangle<int> (0, 0, size.x + 40, size.y + 30));

        // The editor paints the window to its new edges: the face's darkest bottom colour (under
        // the sky, where no control sits) shows in the grown strip at the bottom left and in the
        // grown width at the bottom right.
        Screen screen;
        const std::pair<juce::Rectangle<int>, juce::Colour> corners[] = {
            { { 0, size.y + 22, 30, 8 }, juce::Colour (0xff09090e) },
            { { size.x + 2, size.y + 22, 18, 8 }, juce::Colour (0xff09090e) }, // left of the resize corner
        };
        for (const auto& [corner, background] : corners)
            EXPECT_TRUE (pumpUntil ([&] { return regionNear (screen.grab(), corner, background, 3); }))
                << regionNear (screen.grab(), corner, background, 3).message();
        writePng (screen.grab (window.window().getScreenBounds()), "GuiHost.editor");
    }
    EXPECT_EQ (processor->getActiveEditor(), nullptr);
}

/** A component whose every pixel an OpenGL context clears to one colour. */
struct GlSurface : juce::Component, juce::OpenGLRenderer
{
    explicit GlSurface (juce::Colour c) : colour (c)
    {
        context.setRenderer (this);
        context.setComponentPaintingEnabled (false);
        context.setContinuousRepainting (true);
        context.attachTo (*this);
    }
    ~GlSurface() override { context.detach(); }

    void newOpenGLContextCreated() override {}
    void renderOpenGL() override
    {
        juce::OpenGLHelpers::clear (colour);
        ++frames;
    }
    void openGLContextClosing() override {}

    juce::Colour colour;
    juce::OpenGLContext context;
    std::atomic<int> frames { 0 };
};

TEST (GuiHost, OpenGlPixelsAreReadFromTheScreen)
{
    const juce::Colour green (30, 160, 90);
    GlSurface surface (green);
    surface.setSize (200, 120);
    TestWindow window (surface);
    ASSERT_TRUE (window.waitUntilShown());
    ASSERT_TRUE (pumpUntil ([&] { return surface.frames.load() > 2; }, 10.0)) << "the context rendered no frames";

    Screen screen;
    EXPECT_TRUE (pumpUntil ([&] { return regionNear (screen.grab(), { 0, 0, 200, 120 }, green, 2); }))
        << regionNear (screen.grab(), { 0, 0, 200, 120 }, green, 2).message();
    writePng (screen.grab ({ 0, 0, 240, 160 }), "GuiHost.opengl");
}

} // namespace
