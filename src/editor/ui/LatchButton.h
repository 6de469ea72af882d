#pragma once

#include "editor/ui/FaceControl.h"
#include "processor/Parameters.h"

namespace lumeral::ui
{

/** The FREEZE latch: a caption over a round button bound to a parameter through its handle. A
    click flips the parameter in one host gesture and the latch lights from the parameter's new
    value. Without a parameter it ignores clicks. */
class LatchButton : public FaceControl
{
public:
    LatchButton (params::Handle handle, const juce::String& caption);
    ~LatchButton() override;

    /** Lights the latch from the parameter (lit from 0.5 in its own range); repaints only when
        that changed. Without a parameter nothing changes. */
    void syncLatched();
    /** Lights or darkens the latch; repaints and returns true only when it changed. */
    bool setLatched (bool isLatched) { return changeFlag (latched, isLatched); }
    bool isLatched() const noexcept { return latched; }

    juce::RangedAudioParameter* parameter() const noexcept { return handle.parameter(); }
    const params::Handle& getHandle() const noexcept { return handle; }
    const juce::String& getCaption() const noexcept { return caption; }

    void paint (juce::Graphics&) override;

protected:
    void releasedInside() override;

private:
    params::Handle handle;
    const juce::String caption;
    bool latched = false;
};

} // namespace lumeral::ui
