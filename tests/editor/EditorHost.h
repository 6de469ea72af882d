#pragma once

// The editor's own test host, on the GUI test host: the product's processor made as a wrapper of
// the test's choice would make it, its editor shown borderless at (0, 0) (so screen pixels are
// editor pixels), a clock and switches of the test's own, and a report of the state a test asks
// about: parameters, view flags, the active register, the stored zoom, and where each part sits.

#include "GuiTestHost.h"

#include "editor/LumeralEditor.h"

#include <map>
#include <memory>

namespace editortest
{

using lumeral::LumeralEditor;
using lumeral::LumeralProcessor;

/** The editor's state as a person would read it off the face and the settings. */
struct Report
{
    std::map<juce::String, float> parameters;  // plain values by ID, "bypass" among them
    bool showVoiceB = false, showBloom = false, showDuck = false, pro = false, proOpen = false;
    int activeRegister = -1;
    int changeCount = 0;
    double zoom = -1.0;                          // the stored "zoom", -1 when none
    juce::Rectangle<int> editor;                 // the editor's size
    std::map<juce::String, juce::Rectangle<int>> parts;  // on the screen (editor pixels), visible parts only

    juce::String describe() const;
};

class EditorHost
{
public:
    struct Options
    {
        juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_Standalone;
        std::map<juce::String, juce::String> switches;  // environment switches the editor sees;
                                                        // LUMERAL_SKY is "pictures" unless given
        bool testClock = false;                         // the clock moves only by `advance`
        bool show = true;
        /** The picture sky the editor makes; empty: one without its pictures, so the still stands
            behind the face and its controls are tested without a moving sky's load. */
        std::function<std::unique_ptr<lumeral::sky::SkyPictures>()> makePictureSky;
        /** The product's own picture sky instead. */
        bool pictures = false;
    };

    EditorHost() : EditorHost (Options {}) {}
    explicit EditorHost (Options options);
    ~EditorHost();

    LumeralProcessor& processor() noexcept { return *owned; }
    LumeralEditor& editor() noexcept { return *face; }
    lumeral::testing::TestWindow& window() noexcept { return *shown; }
    juce::PropertiesFile& settings() noexcept { return owned->getSettings().file(); }

    /** Shows the editor (done by the constructor unless `show` was false); whether it painted. */
    bool showEditor();
    /** Deletes the editor (the processor stays). */
    void deleteEditor();

    /** Moves the test clock on. */
    void advance (double milliseconds) noexcept { nowMs += milliseconds; }

    /** A picture sky whose pictures cannot be read: the face then shows the still, which stays put
        (what the host gives unless a test asks for more). */
    static std::function<std::unique_ptr<lumeral::sky::SkyPictures>()> withoutPictures();

    /** A part's centre on the screen. */
    static juce::Point<int> centreOf (const juce::Component& part);

    float plain (const char* id) const;
    void setPlain (const char* id, float plainValue);

    Report report();

private:
    std::unique_ptr<LumeralProcessor> owned;
    std::unique_ptr<LumeralEditor> face;
    std::unique_ptr<lumeral::testing::TestWindow> shown;
    std::map<juce::String, juce::String> switches;
    std::function<std::unique_ptr<lumeral::sky::SkyPictures>()> makePictureSky;
    bool fakeClock = false;
    double nowMs = 1000.0;
};

} // namespace editortest
