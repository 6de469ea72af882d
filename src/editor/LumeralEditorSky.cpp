// The sky behind the face: which one stands there (the live sky where the GL guard allows it and
// the GPU host attaches, else the picture sky with the reason, else the still picture), when it
// is rebuilt, which timer drives the tick, and the status made from it every 15 ticks.
#include "editor/LumeralEditor.h"

#include "editor/SkyStatus.h"

namespace lumeral
{

void LumeralEditor::buildSky (bool forcePictures)
{
    // One sky at a time: the GL thread has drawn its last frame of the old sky and let its GL
    // objects go before the sky is deleted.
    gpuHost.detach();
    if (skyView != nullptr)
    {
        canvas.removeChildComponent (skyView.get());
        skyView = nullptr;
    }
    if (skyPictures != nullptr)
    {
        removeChildComponent (skyPictures.get());
        skyPictures = nullptr;
    }

    bool pictures = forcePictures;
    if (! pictures)
    {
        skyView = std::make_unique<sky::SkyView> (juce::String ("Lumeral ") + juce::AudioProcessor::getWrapperTypeDescription (processor.wrapperType));
        skyView->setWeatherSource (weatherSource());
        if (skyParametersShown.valid)
            skyView->setSkyParameters (skyParametersShown.parameters);
        canvas.addAndMakeVisible (*skyView, 0);
        skyView->setBounds (skyBounds);
        // Before the context exists, so the view's first shader build already fails.
        if (env.isSet ("LUMERAL_SKY_SPOIL"))
            skyView->spoil.store (true);

        if (gpuHost.attach (*this, *skyView, skyView.get()))
        {
            fallbackReason = {};
        }
        else
        {
            canvas.removeChildComponent (skyView.get());
            skyView = nullptr;
            pictures = true;
        }
    }

    if (pictures)
    {
        // No reason when the pictures were forced or chosen; else the fall-back the guard keeps.
        fallbackReason = {};
        if (! skyForcedToPictures())
        {
            auto& guard = gpuHost.guard();
            guard.reload();
            if (guard.mode() != keldaworks::appkit::GlGuard::pictures)
                fallbackReason = guard.fallbackReason();
        }

        skyPictures = env.makePictureSky ? env.makePictureSky() : std::make_unique<sky::SkyPictures>();
        skyPictures->weatherSource = weatherSource();
        if (skyParametersShown.valid)
            skyPictures->skyParameters = skyParametersShown.parameters;
        addAndMakeVisible (*skyPictures, 0);
        skyPictures->setTransform (canvas.getTransform());
        skyPictures->setBounds (skyBounds);

        if (! skyPictures->hasPictures())
        {
            removeChildComponent (skyPictures.get());
            skyPictures = nullptr;
            // No GL is started for it: refused at once, it paints its still picture.
            skyView = std::make_unique<sky::SkyView> ("Lumeral");
            canvas.addAndMakeVisible (*skyView, 0);
            skyView->setBounds (skyBounds);
            skyView->refuseWith (fallbackReason.isNotEmpty() ? fallbackReason : juce::String ("the pictures could not be read"));
        }
    }

    if (gpuHost.isLive() && gpuHost.isPacing())
        stopTimer();
    else if (! isTimerRunning())
        startTimerHz (30);

    statusTime = 0.0;
    statusFrames = 0;
    repaint();
}

bool LumeralEditor::skyForcedToPictures() const
{
    return env.variable ("LUMERAL_SKY").equalsIgnoreCase ("pictures");
}

SkyKind LumeralEditor::skyKind() const
{
    if (skyView != nullptr && ! gpuHost.isLive())
        return SkyKind::still;
    return skyPictures != nullptr ? SkyKind::pictures : SkyKind::live;
}

void LumeralEditor::skyStatus()
{
    SkyStatusFacts facts;
    facts.kind = skyKind();
    facts.now = env.nowMs();
    facts.frames = skyView != nullptr ? skyView->frames.load() : skyPictures != nullptr ? skyPictures->frameCount : 0;
    facts.lastTime = statusTime;
    facts.lastFrames = statusFrames;
    facts.gpuMs = skyView != nullptr ? skyView->gpuMs.load() : -1.0f;
    facts.composeMs = skyPictures != nullptr ? skyPictures->averageComposeMs : -1.0f;
    facts.refusal = skyView != nullptr ? juce::String (skyView->refusal()) : juce::String();
    facts.fallbackReason = fallbackReason;
    const auto text = skyStatusText (facts);

    statusTime = facts.now;
    statusFrames = facts.frames;
    tipArea.setTooltip (text.tip);
    // This face has no strip for the status line: nothing paints it, the tests read it.
    statusText = text.status;
}

} // namespace lumeral
