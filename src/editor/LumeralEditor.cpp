// The editor's frame: its members and how they are built and wired, the nested parts, its own
// painting, the keys and the teardown. Layout and size: LumeralEditorLayout.cpp; the tick:
// LumeralEditorTick.cpp; the sky: LumeralEditorSky.cpp; the menus: LumeralEditorMenus.cpp.
#include "editor/LumeralEditor.h"

#include "appkit/LoadPanel.h"
#include "appkit/Theme.h"
#include "appkit/TrackedText.h"
#include "editor/AboutConfig.h"
#include "editor/EditorKeys.h"
#include "editor/LumeralProduct.h"
#include "editor/ui/VoiceColours.h"

#include <cmath>

namespace lumeral
{

namespace theme = keldaworks::appkit::theme;
using keldaworks::appkit::chrome::ChromeTheme;
using keldaworks::appkit::chrome::HeaderGeometry;
using keldaworks::appkit::chrome::ProductHeader;

namespace
{
constexpr int kRegisters = 4;
constexpr int kRowOne = 0;
constexpr int kRowTwo = 1;
// Handed to the two interval knobs (Interval and Voice B); the other knobs get 0 in its place.
constexpr int kIntervalSteps = 6;

ChromeTheme headerTheme()
{
    ChromeTheme t;
    // Transparent, so that what stands behind the canvas shows through the header.
    t.background = juce::Colours::transparentBlack;
    t.line = theme::accentGlow;
    t.accent = theme::accent;
    t.warm = theme::warm;
    t.text = theme::text;
    t.textDim = theme::textDim;
    t.ink = juce::Colours::white;
    t.font = nullptr;   // the header's own typeface
    t.kerning = 0.0f;
    return t;
}

keldaworks::appkit::PerfBadge::Config perfBadgeConfig()
{
    keldaworks::appkit::PerfBadge::Config c;
    c.title = "DSP load";
    // The literal holds escaped bytes beyond ASCII, so it has to go through fromUTF8:
    // juce::String's plain char constructor expects ASCII only.
    c.tooltip = juce::String::fromUTF8 ("DSP latency & load \xe2\x80\x94 click for the per-stage breakdown");
    c.textColour = juce::Colour (0xffd8d8d8);
    return c;
}

keldaworks::appkit::GpuHost::Options gpuOptions()
{
    keldaworks::appkit::GpuHost::Options o;
    using keldaworks::appkit::ProductInfo;
    o.company = ProductInfo::text (productInfo().company);
    o.product = ProductInfo::text (productInfo().displayName);
    o.version = JucePlugin_VersionString;
    o.folder = juce::File();
    o.healthyFrames = 3;
    o.firstFrameTimeoutMs = 3000;
    // The same colour paint() fills with when the sky is not live, so the ground behind the face
    // matches in both cases.
    o.clearColour = theme::bgEditor;
    o.frameRate = 30;
    return o;
}

// Wraps a plain processor parameter. The cast gives null for a null pointer or for a parameter
// that is not ranged, so users of the handle check parameter() first, as toggleBypass() and
// bypassLamp() do.
params::Handle handleOf (juce::AudioProcessorParameter* parameter)
{
    return params::Handle (dynamic_cast<juce::RangedAudioParameter*> (parameter));
}

/** The icon buttons' idle colour: the dim text a little stronger (0x99 alpha becomes 0xbb). */
juce::Colour iconIdleColour()
{
    return theme::textDim.withMultipliedAlpha (1.2195122f);
}

// Shared by InputButton::paint() and inputCaptionWidth(): the width is measured with the font that
// draws the caption, so a change here keeps both in step.
juce::Font inputFont()
{
    return juce::Font (11.0f, juce::Font::bold);
}

void wireButton (ui::FaceButton& button, const char* tooltip, std::function<void()> onClick)
{
    button.setTooltip (tooltip);
    button.onClick = std::move (onClick);
}
} // namespace

//==============================================================================
LumeralEditor::LumeralEditor (LumeralProcessor& p, EditorEnvironment environment)
    : juce::AudioProcessorEditor (p),
      env (std::move (environment)),
      standalone (p.wrapperType == juce::AudioProcessor::wrapperType_Standalone),
      processor (p),
      workspace (&p.getWorkspace()),
      settings (&p.getSettings().file()),
      loadSource (p.getLoadMeter()),
      versionStamp (&p.getUpdateChecker(), p.formatName()),
      dspBadge (perfBadgeConfig()),
      header (productInfo(), [] (juce::Graphics&, juce::Rectangle<float>, bool) {}, headerTheme(),
              HeaderGeometry { 30.0f, 50.0f, false }, kRegisters),
      bypassHandle (handleOf (p.getBypassParameter())),
      versionBadge (&p.getUpdateChecker(), aboutConfig(), p.formatName()),
      gpuHost (gpuOptions()),
      intervalKnob (workspace->handle ("interval"), kRowOne, "Interval", kIntervalSteps),
      amountKnob (workspace->handle ("amount"), kRowOne, "Amount", 0),
      decayKnob (workspace->handle ("decay"), kRowOne, "Decay", 0),
      toneKnob (workspace->handle ("tone"), kRowOne, "Tone", 0),
      mixKnob (workspace->handle ("mix"), kRowOne, "Mix", 0),
      // The latch's handle has no gesture callbacks: freeze is no edit of the workspace's.
      freezeLatch (params::Handle (p.parameterState().getParameter ("freeze")), "FREEZE"),
      voiceBKnob (workspace->handle ("voiceb"), kRowTwo, "Voice B", kIntervalSteps),
      bLevelKnob (workspace->handle ("voiceblevel"), kRowTwo, "B level", 0),
      preDelayKnob (workspace->handle ("predelay"), kRowTwo, "Pre-delay", 0),
      bloomKnob (workspace->handle ("bloom"), kRowTwo, "Bloom", 0),
      modKnob (workspace->handle ("mod"), kRowTwo, "Mod", 0),
      densityKnob (workspace->handle ("density"), kRowTwo, "Density", 0),
      lowCutKnob (workspace->handle ("lowcut"), kRowTwo, "Low cut", 0),
      duckKnob (workspace->handle ("duck"), kRowTwo, "Duck", 0),
      outputKnob (workspace->handle ("output"), kRowTwo, "Output", 0)
{
    // The canvas carries the header and the controls; it stays non-opaque so that JUCE still
    // paints the editor behind it.
    addAndMakeVisible (canvas);
    canvas.setOpaque (false);
    header.brandMark().setTitle ("Lumeral");

    auto& menus = header.menuLook();
    menus.setColour (juce::PopupMenu::backgroundColourId, theme::bgRaised);
    menus.setColour (juce::PopupMenu::textColourId, theme::text);
    menus.setColour (juce::PopupMenu::headerTextColourId, theme::textDim);
    menus.setColour (juce::PopupMenu::highlightedBackgroundColourId, theme::accent.withAlpha (0.35f));
    menus.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::white);

    wireHeader();

    wireButton (gearButton, "Setup: what the face shows, the window's size", [this] { showSetup(); });
    wireButton (powerButton, "Bypass (the cloud keeps ringing underneath)", [this] { toggleBypass(); });

    versionStamp.onClick = [this] { versionBadge.showAbout (this); };
    // Typeface and tracking are set before the width is measured below, because the text's width
    // depends on them.
    versionStamp.typeface = header.theme().font;
    versionStamp.tracking = 0.06f;
    versionStamp.normalColour = header.theme().textDim;
    versionStamp.hoverColour = header.theme().text;
    versionStamp.dotColour = header.theme().warm;
    {
        const float stampWidth = versionStamp.preferredWidth (versionStamp.getFullText());
        // The text's rounded width plus 15, and 13 more when the stamp shows a newer version: 70.4
        // gives 70 + 15 = 85, or 98 with the newer mark.
        const int width = (int) std::lround (stampWidth) + 15 + (versionStamp.showsNewer() ? 13 : 0);
        header.setRightSlot (0, &versionStamp, std::max (0, width));
    }

    dspBadge.setTooltip ("DSP load: click for the stages, the worst block and the last 12 seconds");
    dspBadge.onClick = [this] { openLoadPanel(); };
    // The badge does not own this look; the destructor detaches it before the members go.
    dspBadge.setLookAndFeel (&callOutLook);

    // The run holds plain pointers to members of the editor and owns none of them. Its input
    // pointer stays null outside the standalone, and both loadRunWidth() and LoadRun::resized()
    // read that null as "no input button".
    loadRun.badge = &dspBadge;
    loadRun.power = &powerButton;
    loadRun.addAndMakeVisible (dspBadge);
    loadRun.addAndMakeVisible (powerButton);
    if (standalone)
    {
        startInputs();
        inputButton.normalColour = theme::textDim;
        inputButton.hoverColour = theme::text;
        inputButton.caption = inputCaption();
        inputButton.onClick = [this] { showInputMenu(); };
        inputButton.setTooltip ("The interface's input that plays: one on both sides, two summed, or a stereo pair");
        inputButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        loadRun.input = &inputButton;
        loadRun.addAndMakeVisible (inputButton);
    }
    // Placed only after the caption and the input pointer are set: loadRunWidth() measures both,
    // and an earlier call would reserve too little room in the standalone.
    placeLoadRun();

    // Right slots in use: 0 the version stamp, 1 the load run, 2 the full-screen button
    // (standalone only), 3 the gear.
    header.setRightSlot (3, &gearButton, 30);
    if (standalone)
        wireFullScreenButtons();

    aspect.release = [this] { return isFullScreen(); };
    canvas.addAndMakeVisible (header);

    // Read once here, so the log setting stays as it is for this editor's lifetime.
    skyLog = env.isSet ("LUMERAL_SKY_LOG");

    wireControls();

    tipArea.setInterceptsMouseClicks (false, false);
    canvas.addAndMakeVisible (tipArea);
    addChildComponent (versionBadge);
    // The controls and the tip area joined the canvas after the header and would lie over it; this
    // raises it again without taking the keyboard focus.
    header.toFront (false);

    // Cleared again by the destructor, so a later change never reaches a deleted editor.
    workspace->onChanged = [this] { refresh(); };

    setWantsKeyboardFocus (true);
    setConstrainer (&aspect);
    setResizable (true, true);

    // The size comes after the children are built and wired, because setting a size calls
    // resized() at once.
    applyStartingSize();
    refresh();

    // Both callbacks are in place before buildSky() runs, so a failure or a tick that comes early
    // finds its handler. A failure rebuilds the sky with pictures forced, which keeps the face
    // usable without the GPU.
    gpuHost.onFailure = [this] (const juce::String&) { buildSky (true); };
    gpuHost.onTick = [this] { timerCallback(); };
    buildSky (skyForcedToPictures());
}

// Takes the editor apart from the outside in: first what reads its members from elsewhere (panels,
// GL thread, timers, menus), then the unsaved zoom, last the workspace's callback. The members
// themselves are destroyed only after this body, so each of these steps may still use them.
LumeralEditor::~LumeralEditor()
{
    // A call-out box belongs to JUCE's modal manager, not to the editor it sits in: closed now,
    // its panel reads nothing more (its source goes with the editor) until JUCE deletes it.
    callOuts.dismissAll();
    dspBadge.setLookAndFeel (nullptr);
    // The GL thread finishes its last frame and the sky lets its GL objects go while every
    // object it may touch still exists.
    gpuHost.detach();
    // juce::Timer is a base class, so its own destructor would run only after the members are
    // gone; stopping here keeps a tick from reaching them. The load-test timer ends for the same
    // reason.
    stopTimer();
    perfTimer = nullptr;
    // A menu still open at one of the face's controls goes with the face (its result, 0, reaches
    // nothing: the callbacks hold safe pointers).
    juce::PopupMenu::dismissAllActiveMenus();
    // A size change still waiting to be stored would be lost with the editor, so it is written
    // now.
    if (zoomPending)
        saveZoom();
    workspace->onChanged = nullptr;
}

void LumeralEditor::openLoadPanel()
{
    // The box goes into callOuts so that the destructor can close it: its panel reads loadSource,
    // a member of this editor.
    callOuts.add (keldaworks::appkit::openLoadPanel (loadSource, loadPanelConfig(), *this, dspBadge));
}

//==============================================================================
void LumeralEditor::wireHeader()
{
    // The compare cell changes nothing itself. Each callback acts on the workspace and then calls
    // refreshHistory(), so the cell shows the new state at once instead of at the next tick.
    auto& cells = header.compareCell().callbacks;
    cells.onSelect = [this] (int index) {
        workspace->switchRegister (index);
        refreshHistory();
    };
    cells.onCopy = [this] (int source, int target) {
        workspace->copyRegister (source, target);
        refreshHistory();
    };
    cells.onUndo = [this] {
        workspace->undo();
        refreshHistory();
    };
    cells.onRedo = [this] {
        workspace->redo();
        refreshHistory();
    };
    cells.onRegisterMenu = [this] (int index) { showRegisterMenu (index); };

    auto& preset = header.presetCell();
    preset.onOpenMenu = [this] (juce::Component& anchor) { showPresetMenu (anchor); };
    // A step arrives as a kind and an index, which stepPreset() translates into the workspace's
    // own numbering.
    preset.onStep = [this] (const keldaworks::appkit::presetmenu::Step& step) { stepPreset (step); };
}

void LumeralEditor::wireFullScreenButtons()
{
    for (auto* button : { &fullScreenButton, &leaveFullScreenButton })
    {
        button->iconColour = iconIdleColour();
        // The lambda keeps a pointer to the button that owns it, so the pointer cannot outlive its
        // target. JUCE reports each state change, also a press while the mouse is already over;
        // the colour test skips the repaint when nothing visible changed.
        button->onStateChange = [button] {
            const auto colour = button->isOver() ? theme::text : iconIdleColour();
            if (button->iconColour != colour)
            {
                button->iconColour = colour;
                button->repaint();
            }
        };
    }
    fullScreenButton.onClick = [this] { setFullScreen (true); };
    leaveFullScreenButton.onClick = [this] { setFullScreen (false); };
    fullScreenButton.setTooltip ("Full screen");
    leaveFullScreenButton.setTooltip ("Leave full screen (Esc)");
    header.setRightSlot (2, &fullScreenButton, 30);
}

void LumeralEditor::wireControls()
{
    // Colour and text are functions, not values: each call reads the processor's current effective
    // interval, which can differ from what the knob's own parameter holds. Voice B's colour below
    // reads its knob's parameter instead.
    intervalKnob.colour = [this] { return ui::knobVoiceColour (processor.effectiveSnapshot().interval); };
    intervalKnob.valueText = [this] { return ui::intervalText (processor.effectiveSnapshot().interval); };
    voiceBKnob.colour = [this] { return ui::voiceBColour (voiceBKnob.parameter()); };

    intervalKnob.setTooltip ("INTERVAL: the step every pass of the loop climbs (voice A)");
    amountKnob.setTooltip ("AMOUNT: how much of the shifted cloud goes back into the hall");
    decayKnob.setTooltip ("DECAY: how long the hall rings (mid T30, seconds)");
    toneKnob.setTooltip ("TONE: the hall's brightness");
    mixKnob.setTooltip ("MIX: dry and wet, the louder of the two at full level");
    freezeLatch.setTooltip ("FREEZE: the cloud stands; new notes play on top without entering it");
    voiceBKnob.setTooltip ("VOICE B: the input shifted once by its own interval, into the hall");
    bLevelKnob.setTooltip ("B LEVEL: voice B's level");
    preDelayKnob.setTooltip ("PRE-DELAY: the input's delay before the hall");
    bloomKnob.setTooltip ("BLOOM: an extra delay in the loop: the cloud climbs slower");
    duckKnob.setTooltip ("DUCK: the wet dips while you play");

    // Row one sits directly on the canvas. Row two goes into innerClip, so the whole row can be
    // moved, clipped and hidden as one when the PRO panel folds.
    for (auto* c : rowOneComponents())
        canvas.addAndMakeVisible (c);
    for (auto* c : rowTwoComponents())
        innerClip.addAndMakeVisible (c);
    // Added without being shown: the second row stays out of sight until innerClip itself is made
    // visible, whatever the visibility of its knobs.
    outerClip.addChildComponent (innerClip);
    outerClip.setInterceptsMouseClicks (false, true);
    innerClip.setInterceptsMouseClicks (false, true);
    canvas.addAndMakeVisible (outerClip);
    canvas.addAndMakeVisible (proStrip);
    innerClip.addAndMakeVisible (proSwitch);

    wireButton (proStrip, "PRO MODE: the second row's panel (a click opens or folds it); the lamp shows whether PRO is on",
                [this] { toggleProFold(); });
    wireButton (proSwitch, "PRO on/off (off: the second row plays as the Default preset, its knobs keep their values)",
                [this] { flipPro(); });

    // Both buttons join the canvas hidden; they take the theme's colours here because a plain
    // TextButton would use the default look.
    for (auto* button : { &loopButton, &playButton })
    {
        button->setColour (juce::TextButton::buttonColourId, theme::bgRaised);
        button->setColour (juce::TextButton::buttonOnColourId, theme::accent.withAlpha (0.35f));
        button->setColour (juce::TextButton::textColourOffId, theme::textDim);
        button->setColour (juce::TextButton::textColourOnId, theme::text);
        button->setColour (juce::ComboBox::outlineColourId, theme::accentGlow);
        canvas.addChildComponent (button);
    }
    loopButton.onClick = [this] { showLoopMenu(); };
    playButton.onClick = [this] { togglePlay(); };
    // A click leaves the toggle state alone, so the button's lit look changes only when code sets
    // it.
    playButton.setClickingTogglesState (false);
    loopButton.setVisible (false);
    playButton.setVisible (false);
    loopButton.setTooltip ("A guitar loop in place of the input");
}

juce::Array<juce::Component*> LumeralEditor::rowOneComponents()
{
    return { &intervalKnob, &amountKnob, &decayKnob, &toneKnob, &mixKnob, &freezeLatch };
}

// The order matches the second knob list in parts(); a knob added to the row has to go into both,
// and the array size in Parts has to grow with it.
juce::Array<juce::Component*> LumeralEditor::rowTwoComponents()
{
    return { &voiceBKnob, &bLevelKnob, &preDelayKnob, &bloomKnob, &modKnob,
             &densityKnob, &lowCutKnob, &duckKnob, &outputKnob };
}

LumeralEditor::Parts LumeralEditor::parts()
{
    // Aggregate initialisation goes by position, so this list must follow the order of the fields
    // in Parts. They are references and pointers into the editor and are valid only as long as it
    // lives.
    return { canvas, header, gearButton, powerButton, fullScreenButton, leaveFullScreenButton, versionStamp, dspBadge, versionBadge,
             inputButton, loadRun,
             { &intervalKnob, &amountKnob, &decayKnob, &toneKnob, &mixKnob },
             freezeLatch,
             { &voiceBKnob, &bLevelKnob, &preDelayKnob, &bloomKnob, &modKnob, &densityKnob, &lowCutKnob, &duckKnob, &outputKnob },
             proStrip, outerClip, innerClip, proSwitch, loopButton, playButton, tipArea };
}

//==============================================================================
// Actions of the controls

bool LumeralEditor::bypassLamp() const
{
    const auto* p = bypassHandle.parameter();
    // The parameter's normalised value counts as on from the middle up: 0.5 is lit, 0.49 is not.
    // Without a parameter the lamp is dark.
    return p != nullptr && p->getValue() >= 0.5f;
}

void LumeralEditor::toggleBypass()
{
    if (bypassHandle.parameter() == nullptr)
        return;
    bypassHandle.setValue (bypassLamp() ? 0.0f : 1.0f);
    // The lamp is read back from the parameter rather than assumed, so it shows what the parameter
    // really holds after the write.
    powerButton.setLit (bypassLamp());
}

void LumeralEditor::flipPro()
{
    // Inverts the flag through the workspace rather than writing it directly; refresh() then
    // brings the face in line without waiting for a tick.
    workspace->setViewFlag (workspace->pro, ! workspace->pro.load());
    refresh();
}

// Loads the preset a step leads to. Factory preset 0 is the default sound, so the listed ones
// start at 1: listed index 2 loads factory preset 3. Another kind or a negative index loads
// nothing, and the refresh still runs.
void LumeralEditor::stepPreset (const keldaworks::appkit::presetmenu::Step& step)
{
    // The workspace refuses a preset while a control gesture is open, before it touches anything.
    if (step.kind == keldaworks::appkit::presetmenu::defaultSound)
        workspace->loadFactoryPreset (0);
    else if (step.kind == keldaworks::appkit::presetmenu::listed && step.index >= 0)
        workspace->loadFactoryPreset (step.index + 1);
    refresh();
}

//==============================================================================
// The header's load run

int LumeralEditor::inputCaptionWidth (const InputButton& button)
{
    const auto font = inputFont();
    using keldaworks::appkit::trackedWidth;
    // "IN 88" sets a minimum, so the run keeps its width while the caption changes between short
    // texts; only a longer caption widens it.
    const float widest = std::max (trackedWidth (font, "IN 88", 0.0f), trackedWidth (font, button.caption, 0.0f));
    // Of the 14 extra units, 10 are the arrow's area in InputButton::paint() and 4 are spare. A
    // widest text of 31.2 gives 32 + 14 = 46.
    return (int) std::ceil (widest) + 14;
}

// Must cover what LoadRun::resized() lays out beside the badge. With an input button that is the
// caption width plus 18 + 10 + 26 = 54, reserved as 58; without one it is 10 + 26 = 36, reserved
// as 40. Change a gap there and these numbers have to follow.
int LumeralEditor::loadRunWidth() const
{
    const int inputPart = loadRun.input != nullptr ? inputCaptionWidth (inputButton) + 58 : 40;
    return inputPart + keldaworks::appkit::perfBadgeWidth();
}

void LumeralEditor::placeLoadRun()
{
    // Setting the slot again hands the header the new width, which is needed whenever a caption
    // change alters loadRunWidth().
    header.setRightSlot (1, &loadRun, loadRunWidth());
}

// Places the parts from left to right: the input button if there is one, then the badge after a
// gap of 18, then the power button after a gap of 10. With a caption width of 46 the badge starts
// at 64; without an input it starts at 0.
void LumeralEditor::LoadRun::resized()
{
    const int h = getHeight();
    int x = 0;
    if (input != nullptr)
    {
        const int w = inputCaptionWidth (*input);
        input->setBounds (0, 0, w, h);
        x = w + 18;
    }
    const int badgeWidth = keldaworks::appkit::perfBadgeWidth();
    if (badge != nullptr)
        badge->setBounds (x, 0, badgeWidth, h);
    if (power != nullptr)
        power->setBounds (x + badgeWidth + 10, 0, 26, h);
}

void LumeralEditor::InputButton::paint (juce::Graphics& g)
{
    // Stays highlighted while pressed, even when the pointer has been dragged off the button.
    const bool hot = isMouseOver() || isMouseButtonDown();
    g.setColour (hot ? hoverColour : normalColour);
    g.setFont (inputFont());
    const int w = getWidth(), h = getHeight();
    // The arrow takes the last 10 units, or the whole width if there is less, so the text's width
    // cannot turn negative: 46 leaves 36 for the caption, 6 leaves none.
    const int f = std::min (w, 10);
    g.drawText (caption, juce::Rectangle<int> (0, 0, w - f, h), juce::Justification::centredLeft, false);

    // The arrow is centred in its area and points down. At 46 by 30 the centre is (41, 15), and
    // the triangle runs from 37.5 to 44.5 across and from 13.5 to 17.5 down.
    const float cx = (float) (w - f) + (float) f / 2.0f, cy = (float) h / 2.0f;
    juce::Path arrow;
    arrow.addTriangle (cx - 3.5f, cy - 1.5f, cx + 3.5f, cy - 1.5f, cx, cy + 2.5f);
    g.fillPath (arrow);
}

void LumeralEditor::InputButton::mouseUp (const juce::MouseEvent& e)
{
    // JUCE sends the release to the component that took the press, wherever the pointer is by
    // then; the bounds test lets the user cancel by dragging off.
    if (onClick && getLocalBounds().contains (e.getPosition()))
        onClick();
}

//==============================================================================
void LumeralEditor::paint (juce::Graphics& g)
{
    // While the live sky draws, the GL surface shows through.
    if (gpuHost.isLive())
        return;
    g.fillAll (theme::bgEditor);
}

// Returning true consumes the key. Returning false lets JUCE offer it to the parent components, so
// keys without an action here are not swallowed.
bool LumeralEditor::keyPressed (const juce::KeyPress& key)
{
    auto& compare = header.compareCell();
    // The mapping depends on the full-screen state and the number of registers, so both are read
    // afresh for each key.
    const auto action = keyActionFor (key, isFullScreen(), compare.registerCount());
    switch (action.kind)
    {
        case KeyAction::leaveFullScreen:
            setFullScreen (false);
            return true;
        case KeyAction::undo:
        case KeyAction::redo:
            // The workspace closes a timed edit first and does nothing while a knob is held.
            if (action.kind == KeyAction::undo)
                workspace->undo();
            else
                workspace->redo();
            // Runs even when the workspace had nothing to undo or redo; the key counts as handled
            // either way.
            refreshHistory();
            return true;
        case KeyAction::selectRegister:
            // Uses the cell's own callback, so a key switches registers by the same path as a
            // click.
            if (compare.callbacks.onSelect)
                compare.callbacks.onSelect (action.registerIndex);
            refreshHistory();
            return true;
        case KeyAction::none:
            break;
    }
    return false;
}

} // namespace lumeral
