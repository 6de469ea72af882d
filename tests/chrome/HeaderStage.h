#pragma once

#include "appkit/IconButton.h"
#include "appkit/chrome/ProductHeader.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace lumeral::testing
{

/** A product header as the editor will set it up (this program's theme, geometry and brand),
    with plain test components in its right slots where the editor puts the version stamp, the
    load run, the full-screen and the gear buttons. */
struct StagedHeader
{
    explicit StagedHeader (int width, bool rightSlotsShown = true);

    keldaworks::appkit::chrome::ProductHeader header;
    std::unique_ptr<juce::Component> stamp, loadRun;
    keldaworks::appkit::IconButton fullScreen { 8 }, gear { 4 };
};

/** Headers stacked over a dark, sky-like backdrop, with a plain component under each one that
    counts the clicks the header lets through below its strip. */
class HeaderStage : public juce::Component
{
public:
    static constexpr int rowHeight = 76;
    static constexpr int width = 1360;

    StagedHeader& addRow (int headerWidth, bool rightSlotsShown = true);
    StagedHeader& row (size_t i) { return *rows[i]; }
    /** The header of row i on the screen (the stage sits at the screen's top left). */
    juce::Rectangle<int> headerBounds (size_t i) const;
    int clicksBelow (size_t i) const { return below[i]->clicks; }

    void paint (juce::Graphics&) override;

private:
    struct ClickCounter : juce::Component
    {
        void mouseDown (const juce::MouseEvent&) override { ++clicks; }
        int clicks = 0;
    };

    std::vector<std::unique_ptr<StagedHeader>> rows;
    std::vector<std::unique_ptr<ClickCounter>> below;
};

} // namespace lumeral::testing
