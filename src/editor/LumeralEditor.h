#pragma once

#include "appkit/CallOut.h"
#include "appkit/CallOutLook.h"
#include "appkit/GpuHost.h"
#include "appkit/IconButton.h"
#include "appkit/PerfBadge.h"
#include "appkit/TimedCallback.h"
#include "appkit/VersionBadge.h"
#include "appkit/VersionStamp.h"
#include "appkit/WindowEventDrain.h"
#include "appkit/chrome/ProductHeader.h"
#include "editor/EditorEnvironment.h"
#include "editor/FaceSize.h"
#include "editor/MeterLoadSource.h"
#include "editor/ProFold.h"
#include "editor/SkyStatus.h"
#include "editor/ui/GearButton.h"
#include "editor/ui/Knob.h"
#include "editor/ui/LatchButton.h"
#include "editor/ui/PowerButton.h"
#include "editor/ui/ProStrip.h"
#include "editor/ui/ProSwitch.h"
#include "processor/LumeralProcessor.h"
#include "sky/SkyParameters.h"
#include "sky/Weather.h"
#include "sky/juce/SkyPictures.h"
#include "sky/juce/SkyView.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

namespace lumeral
{

/** The processor's own face: the kit's header with the compare and preset cells, the version
    stamp, the DSP badge and bypass, the two knob rows with the freeze latch, the folding PRO
    panel, full screen, and the sky behind the controls. It holds no copy of the sound's
    settings: its tick pulls them from the processor and the workspace and pushes only what
    changed into the widgets and the sky.

    The face is drawn on a 1360 x 765 design grid (the canvas) and scaled as a whole; the window
    keeps that aspect and remembers its zoom in the product settings. Message thread only, but
    for the weather source the live sky calls on the GL thread. */
class LumeralEditor : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    explicit LumeralEditor (LumeralProcessor& processor, EditorEnvironment environment = EditorEnvironment::fromProcess());
    ~LumeralEditor() override;

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void timerCallback() override;

    // The tick's pulls and pushes.
    void refresh();
    void refreshHistory();

    // The sky behind the face.
    void buildSky (bool forcePictures);
    bool skyForcedToPictures() const;
    void skyStatus();
    /** Which sky stands behind the face now. */
    SkyKind skyKind() const;
    sky::SkyView* getSkyView() const noexcept { return skyView.get(); }
    sky::SkyPictures* getSkyPictures() const noexcept { return skyPictures.get(); }

    // The menus.
    void showSetup();
    void showPresetMenu (juce::Component& target);
    void showRegisterMenu (int registerIndex);
    void showLoopMenu();
    void showInputMenu();
    void togglePlay();

    /** The result callbacks the menus are shown with. Each holds a safe pointer to the editor: a
        result that arrives after the editor is gone does nothing, and so does the result 0. */
    std::function<void (int)> setupMenuResult();
    std::function<void (int)> presetMenuResult();
    std::function<void (int)> registerMenuResult (int registerIndex);
    std::function<void (int)> loopMenuResult();

    // Size, layout and full screen.
    void relayout();
    void layoutProPanel();
    bool isFullScreen() const;
    void setFullScreen (bool shouldBeFullScreen);
    void updateFullScreenButton();
    void fitToScreen();
    void saveZoom();
    SizePair screenSpace() const;
    /** A window-size choice: leaves full screen, takes the scale's size fitted to the screen and
        stores it as the zoom at once. */
    void chooseWindowScale (double scale);
    /** The PRO strip's click: opens or folds the second row. */
    void toggleProFold();

    /** The standalone's input picker, created once per process. */
    void startInputs();

    /** The DSP-load panel on the processor's meter, pointing at the DSP badge (its click). */
    void openLoadPanel();
    /** The call-out panels the editor opened that are still open. */
    const keldaworks::appkit::CallOutList& openCallOuts() const noexcept { return callOuts; }

    /** The meters as the sky reads them, once a frame (any thread). */
    std::function<sky::Weather()> weatherSource() const;

    /** The face's parts, for the tests that use it as a person does. */
    struct Parts
    {
        juce::Component& canvas;
        keldaworks::appkit::chrome::ProductHeader& header;
        ui::GearButton& gear;
        ui::PowerButton& power;
        keldaworks::appkit::IconButton& fullScreenButton;
        keldaworks::appkit::IconButton& leaveFullScreenButton;
        keldaworks::appkit::VersionStamp& versionStamp;
        keldaworks::appkit::PerfBadge& dspBadge;
        keldaworks::appkit::VersionBadge& versionBadge;
        juce::Component& inputButton;
        juce::Component& loadRun;
        std::array<ui::Knob*, 5> rowOne;
        ui::LatchButton& freeze;
        std::array<ui::Knob*, 9> rowTwo;
        ui::ProStrip& proStrip;
        juce::Component& outerClip;
        juce::Component& innerClip;
        ui::ProSwitch& proSwitch;
        juce::TextButton& loopButton;
        juce::TextButton& playButton;
        juce::Component& tipArea;
    };
    Parts parts();

    bool isStandalone() const noexcept { return standalone; }
    bool isProOpen() const noexcept { return fold.proOpen; }
    float proFoldProgress() const noexcept { return fold.foldProgress; }
    int proLift() const noexcept { return lift; }
    bool isZoomPending() const noexcept { return zoomPending; }
    SizePair getTargetSize() const noexcept { return targetSize; }
    juce::Rectangle<int> getSkyBounds() const noexcept { return skyBounds; }
    juce::Rectangle<int> getProRect() const noexcept { return proRect; }
    keldaworks::appkit::GpuHost& getGpuHost() noexcept { return gpuHost; }
    const juce::String& getFallbackReason() const noexcept { return fallbackReason; }
    const juce::String& getStatusText() const noexcept { return statusText; }
    int getTickCount() const noexcept { return tickCount; }
    /** Whether the load-test timer (LUMERAL_PERF_KNOB_HZ) runs. */
    bool isLoadTestRunning() const noexcept { return perfTimer != nullptr && perfTimer->isTimerRunning(); }

    /** How often each guarded push ran: a test of an idle face sees none of them grow. */
    struct PushCounts
    {
        int rows = 0, pro = 0, history = 0, presetCell = 0, sky = 0, badge = 0, inputCaption = 0, layouts = 0;
    };
    const PushCounts& pushCounts() const noexcept { return pushes; }

private:
    /** Keeps the face's aspect while the window is resized, unless the window is full screen. */
    struct Aspect : juce::ComponentBoundsConstrainer
    {
        std::function<bool()> release;
        void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                          const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                          bool isStretchingBottom, bool isStretchingRight) override;
    };

    /** The face in design units: its own transform scales it to the editor. */
    struct Canvas : juce::Component
    {
        explicit Canvas (LumeralEditor& owner) : editor (owner) {}
        void paint (juce::Graphics&) override;
        void resized() override;
        LumeralEditor& editor;
    };

    /** A holder that takes no clicks itself; its children do. */
    struct Clip : juce::Component
    {
    };

    /** The standalone's input choice: its caption and a small arrow; a release inside opens the
        input menu. */
    struct InputButton : juce::Component, juce::SettableTooltipClient
    {
        juce::String caption;
        std::function<void()> onClick;
        juce::Colour normalColour, hoverColour;
        void paint (juce::Graphics&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override { repaint(); }
        void mouseExit (const juce::MouseEvent&) override { repaint(); }
    };

    /** The header's run of the input button, the DSP badge and the power button. */
    struct LoadRun : juce::Component
    {
        keldaworks::appkit::PerfBadge* badge = nullptr;
        ui::PowerButton* power = nullptr;
        InputButton* input = nullptr;
        void resized() override;
    };

    /** Where the sky's status tooltip lives; it paints nothing. */
    struct TipArea : juce::Component, juce::SettableTooltipClient
    {
    };

    void wireHeader();
    void wireControls();
    void wireFullScreenButtons();
    void applyStartingSize();
    void toggleBypass();
    void flipPro();
    void stepPreset (const keldaworks::appkit::presetmenu::Step& step);
    bool bypassLamp() const;
    int loadRunWidth() const;
    void placeLoadRun();
    void runStartupActions();
    void readPerfSwitches();
    void runOpenAction (const juce::String& action);
    void flipSkyMode();
    std::function<void (int)> whileAlive (std::function<void (LumeralEditor&, int)> act);
    void handleSetupResult (int id);
    void chooseLoop (int index);
    void updateDspBadge();
    void writeSkyLog();
    void pushSkyParameters (const sky::SkyParameters& parameters);
    void applyShownRows (bool showVoiceB, bool showBloom, bool showDuck);
    bool resizeCornerHeld() const;
    double nowSeconds() const { return env.nowMs() * 0.001; }
    juce::Array<juce::Component*> rowOneComponents();
    juce::Array<juce::Component*> rowTwoComponents();

    static int inputCaptionWidth (const InputButton& button);
    juce::String inputCaption() const;

    // Plain state, set before any child exists.
    const EditorEnvironment env;
    const bool standalone;
    bool fullScreenShown = false;
    SizePair targetSize { 0, 0 };
    bool zoomPending = false;
    bool zoomByCorner = false;
    double lastSizeChange = 0.0;
    SizePair lastSize { 0, 0 };
    bool startupDone = false;
    std::unique_ptr<keldaworks::appkit::TimedCallback> perfTimer;
    LumeralProcessor& processor;
    Workspace* workspace;
    juce::PropertiesFile* settings;
    // What the DSP-load panels read, the boxes they open in and the look of those boxes: gone
    // with the editor, which closes its boxes first (JUCE would keep a box a little longer).
    MeterLoadSource loadSource;
    keldaworks::appkit::CallOutList callOuts;
    keldaworks::appkit::CallOutLook callOutLook;

    // Children and other members, in the order they are built (and destroyed in reverse).
    juce::TooltipWindow tooltipWindow { this, 600 };
    Aspect aspect;
    Canvas canvas { *this };
    ui::GearButton gearButton;
    ui::PowerButton powerButton;
    keldaworks::appkit::IconButton fullScreenButton { 8 };
    keldaworks::appkit::IconButton leaveFullScreenButton { 9 };
    keldaworks::appkit::VersionStamp versionStamp;
    keldaworks::appkit::PerfBadge dspBadge;
    InputButton inputButton;
    LoadRun loadRun;
    keldaworks::appkit::chrome::ProductHeader header;
    params::Handle bypassHandle;
    keldaworks::appkit::VersionBadge versionBadge;
    keldaworks::appkit::GpuHost gpuHost;
    // The animated sky's paints read X input into Xlib's queue; this hands it on to JUCE.
    keldaworks::appkit::WindowEventDrain windowEvents;

    juce::String fallbackReason;
    std::unique_ptr<sky::SkyView> skyView;
    std::unique_ptr<sky::SkyPictures> skyPictures;
    juce::Rectangle<int> skyBounds;
    bool skyLog = false;

    ui::Knob intervalKnob, amountKnob, decayKnob, toneKnob, mixKnob;
    ui::LatchButton freezeLatch;
    ui::Knob voiceBKnob, bLevelKnob, preDelayKnob, bloomKnob, modKnob, densityKnob, lowCutKnob, duckKnob, outputKnob;

    juce::Rectangle<int> proRect;
    ui::ProStrip proStrip;
    Clip outerClip;
    Clip innerClip;
    ui::ProSwitch proSwitch;
    int bottom = 0, stripTop = 0, rowTop = 0, lift = 0;
    ProFold fold;

    juce::TextButton loopButton { "Loop" };
    juce::TextButton playButton { "Play" };
    juce::String statusText;
    TipArea tipArea;

    // Refresh caches: what was last pushed, so only changes are pushed again.
    int lastChangeCount = -1;
    struct ShownRows
    {
        bool showVoiceB = false, showBloom = true, showDuck = true;
        bool valid = false;
    } shownRows;
    struct ShownPro
    {
        bool on = false;
        bool valid = false;
    } shownPro;
    bool presetEditedShown = false;
    juce::String presetNameShown;
    struct ShownSky
    {
        sky::SkyParameters parameters;
        bool valid = false;
    } skyParametersShown;
    double statusTime = 0.0;
    int statusFrames = 0;
    int tickCount = 0;
    PushCounts pushes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumeralEditor)
};

} // namespace lumeral
