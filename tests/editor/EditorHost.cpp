/*
 * Makes the processor, puts its editor in a test window and reads the state of both back as one
 * plain record. The constructor settles the switches and the sky factory first, then makes the
 * processor, then shows the editor unless told not to, because the editor takes all of them when
 * it is built. The editor's clock and switches are callbacks into this host, so advancing the test
 * clock reaches a living editor. Teardown runs the other way: window, editor, processor. A report
 * can be taken with no editor, and then holds just the processor's side.
 */
#include "EditorHost.h"
#include "ProcessorParameters.h"


namespace editortest
{

namespace
{
// Null when the lookup finds nothing or finds a parameter without a range, so callers test the
// result before converting values.
juce::RangedAudioParameter* parameterOf (juce::AudioProcessor& p, const char* id)
{
    return dynamic_cast<juce::RangedAudioParameter*> (lumeral::testing::findParameter (p, id));
}
} // namespace

// The maps iterate in key order, so two descriptions can be compared line by line.
juce::String Report::describe() const
{
    juce::String s;
    s << "editor " << editor.toString() << ", register " << activeRegister << ", changes " << changeCount
      << ", zoom " << zoom << ", voiceB " << (int) showVoiceB << " bloom " << (int) showBloom << " duck "
      << (int) showDuck << " pro " << (int) pro << " open " << (int) proOpen << "\n";
    for (const auto& [id, value] : parameters)
        s << "  " << id << " = " << value << "\n";
    for (const auto& [name, bounds] : parts)
        s << "  " << name << " at " << bounds.toString() << "\n";
    return s;
}

EditorHost::EditorHost (Options options)
    : switches (std::move (options.switches)), makePictureSky (std::move (options.makePictureSky)), fakeClock (options.testClock)
{
    // No GL unless the test asks for it (an empty LUMERAL_SKY lets the editor try GL): the sky's
    // pixels then do not depend on the driver.
    switches.try_emplace ("LUMERAL_SKY", "pictures");
    // Tests the member, as the option has been moved from. A factory from the test wins whatever
    // `pictures` says; with `pictures` set and no factory, the member stays empty.
    if (! makePictureSky && ! options.pictures)
        makePictureSky = withoutPictures();
    // JUCE reads this setting while the processor is being constructed, so it is set just before
    // and put back just after; otherwise processors made later would take the same wrapper type.
    juce::AudioProcessor::setTypeOfNextNewPlugin (options.wrapper);
    owned = std::make_unique<LumeralProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    if (options.show)
        showEditor();
}

EditorHost::~EditorHost()
{
    // Done by hand because members are destroyed in reverse order: `switches` would go before the
    // editor, whose environment still reads it.
    deleteEditor();
    owned = nullptr;
}

bool EditorHost::showEditor()
{
    lumeral::EditorEnvironment env;
    // Looks the name up at the time of the call. A switch the test did not set reads as empty,
    // even if the process has one.
    env.variable = [this] (const char* name) {
        const auto found = switches.find (name);
        return found != switches.end() ? found->second : juce::String();
    };
    const auto real = lumeral::EditorEnvironment::fromProcess().nowMs;
    env.nowMs = [this, real] { return fakeClock ? nowMs : real(); };
    env.makePictureSky = makePictureSky; // empty: the product's own

    face = std::make_unique<LumeralEditor> (*owned, env);
    shown = std::make_unique<lumeral::testing::TestWindow> (*face);
    if (! shown->waitUntilShown())
        return false;

    // On a busy machine the X server may show the window a while after JUCE painted it; input
    // sent before then is lost. Shown means: the backdrop's bottom band, below the sky and the
    // knobs, is on the screen (the sky itself may be live, pictures or the still).
    const lumeral::testing::Screen screen;
    // Two pixels above the bottom edge, at mid-width: (680, 763) for a 1360 x 765 editor at the
    // origin.
    const juce::Point<int> onTheBand (face->getScreenX() + face->getWidth() / 2, face->getScreenY() + face->getHeight() - 2);
    return lumeral::testing::pumpUntil ([&] {
        return lumeral::testing::colourDistance (screen.pixelAt (onTheBand), juce::Colour (0xff09090e)) < 5;
    });
}

void EditorHost::deleteEditor()
{
    shown = nullptr;
    face = nullptr;
}

std::function<std::unique_ptr<lumeral::sky::SkyPictures>()> EditorHost::withoutPictures()
{
    return [] {
        auto environment = lumeral::sky::SkyPictures::Environment::fromProcess();
        // Every picture reads as no bytes, while the rest of the environment stays the process's
        // own.
        environment.loader = [] (const std::string&) { return std::vector<uint8_t>(); };
        return std::make_unique<lumeral::sky::SkyPictures> (environment);
    };
}

juce::Point<int> EditorHost::centreOf (const juce::Component& part)
{
    return part.getScreenBounds().getCentre();
}

float EditorHost::plain (const char* id) const
{
    auto* p = juce::String (id) == "bypass" ? dynamic_cast<juce::RangedAudioParameter*> (owned->getBypassParameter())
                                            : parameterOf (*owned, id);
    // NaN equals nothing, so a test that misspells an ID fails its comparison instead of matching
    // a plausible 0.
    return p != nullptr ? p->convertFrom0to1 (p->getValue()) : std::nanf ("");
}

void EditorHost::setPlain (const char* id, float plainValue)
{
    if (auto* p = parameterOf (*owned, id))
        p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
}

Report EditorHost::report()
{
    Report r;
    for (auto* parameter : owned->getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            r.parameters[ranged->paramID] = ranged->convertFrom0to1 (ranged->getValue());
    r.parameters["bypass"] = plain ("bypass");

    auto& w = owned->getWorkspace();
    r.showVoiceB = w.showVoiceB.load();
    r.showBloom = w.showBloom.load();
    r.showDuck = w.showDuck.load();
    r.pro = w.pro.load();
    r.activeRegister = w.compareHistory().activeRegister();
    r.changeCount = w.changeCount.load();
    r.zoom = settings().containsKey ("zoom") ? settings().getDoubleValue ("zoom") : -1.0;

    // Without an editor, `proOpen` stays false and the size and parts stay empty.
    if (face == nullptr)
        return r;
    r.proOpen = face->isProOpen();
    r.editor = face->getBounds();

    auto parts = face->parts();
    auto add = [&r] (const juce::String& name, const juce::Component& c) {
        // A part inside a hidden parent is not showing either, so a missing name means out of
        // sight.
        if (c.isShowing())
            r.parts[name] = c.getScreenBounds();
    };
    add ("header", parts.header);
    add ("gear", parts.gear);
    add ("power", parts.power);
    add ("fullScreen", parts.fullScreenButton);
    add ("leaveFullScreen", parts.leaveFullScreenButton);
    add ("versionStamp", parts.versionStamp);
    add ("dspBadge", parts.dspBadge);
    add ("inputButton", parts.inputButton);
    add ("loadRun", parts.loadRun);
    for (auto* knob : parts.rowOne)
        add (knob->getLabel(), *knob);
    add ("FREEZE", parts.freeze);
    for (auto* knob : parts.rowTwo)
        add (knob->getLabel(), *knob);
    add ("proStrip", parts.proStrip);
    add ("proSwitch", parts.proSwitch);
    return r;
}

} // namespace editortest
