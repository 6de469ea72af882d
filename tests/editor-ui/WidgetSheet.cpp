/*
 * Paints real widgets into one in-memory picture, without a window, and records where each one
 * went. The drawing function makes a single processor, then for each cell builds a widget, brings
 * it into the wanted state through parameter values, setters or mouse events, and hands it to the
 * sheet, which paints it at once. Widgets last only as long as their cell, but the processor is
 * shared, so a parameter value set for one row stays until something sets it again. Positions are
 * laid out by hand and have to stay inside the picture.
 */
#include "WidgetSheet.h"

#include "WidgetTestSupport.h"

#include "appkit/Theme.h"
#include "editor/ui/Captions.h"
#include "editor/ui/GearButton.h"
#include "editor/ui/Knob.h"
#include "editor/ui/LatchButton.h"
#include "editor/ui/PowerButton.h"
#include "editor/ui/ProStrip.h"
#include "editor/ui/ProSwitch.h"
#include "editor/ui/VoiceColours.h"
#include "processor/Snapshot.h"

namespace uitest
{

namespace
{
namespace theme = keldaworks::appkit::theme;
using namespace lumeral::ui;

// The lowest cell, the last PRO strip, ends at 964 + 3 * 40 + 22 = 1106 and its title at 1119; the
// furthest right, the last switch at x3, ends at 1192 + 192 = 1384. A cell reaching past these
// sizes is cut off and fails the test's bounds check.
constexpr int kWidth = 1400, kHeight = 1130;

class Sheet
{
public:
    Sheet (std::vector<SheetCell>& list) : image (juce::Image::ARGB, kWidth, kHeight, true), g (image), cells (list)
    {
        g.fillAll (theme::bgEditor);
    }

    void heading (const juce::String& text, int y)
    {
        g.setColour (theme::textDim);
        drawCaption (g, text.toUpperCase(), { 16.0f, (float) y, 600.0f, 16.0f }, 11.0f, 0.12f, juce::Justification::centredLeft);
    }

    /** Draws `component` at (x, y), `scale` times its size, titled underneath. */
    void place (juce::Component& component, int x, int y, const juce::String& title, float scale = 1.0f, bool blank = false)
    {
        const juce::Rectangle<int> area (x, y, juce::roundToInt (component.getWidth() * scale),
                                         juce::roundToInt (component.getHeight() * scale));
        {
            // Clipped to the component's bounds, as on the face.
            juce::Graphics::ScopedSaveState state (g);
            // The clip is set before the transform, so the area is read in sheet pixels;
            // afterwards it would be scaled and moved a second time.
            g.reduceClipRegion (area);
            // Scale first, then move: at x3 and placed at (16, 836), the component's point (10,
            // 10) lands on (46, 866).
            g.addTransform (juce::AffineTransform::scale (scale).translated ((float) x, (float) y));
            // Passing false keeps the component's own alpha in effect, which the dimmed row relies
            // on.
            component.paintEntireComponent (g, false);
        }
        g.setColour (theme::textFaint);
        g.setFont (10.0f);
        // The title lies below the area, so its ink is not counted as the cell's. Narrow widgets
        // still get 60 px for it.
        g.drawText (title, area.getX(), area.getBottom() + 1, juce::jmax (area.getWidth(), 60), 12, juce::Justification::centredLeft);
        cells.push_back ({ title, area, blank });
    }

    // Declared before g, which is constructed to draw into it; members are initialised in this
    // order.
    juce::Image image;
    juce::Graphics g;
    std::vector<SheetCell>& cells;
};

std::unique_ptr<Knob> knobOn (LumeralProcessor& p, const char* id, int compact, int steps = 0)
{
    auto knob = std::make_unique<Knob> (p.getWorkspace().handle (id), compact, "", steps);
    knob->setSize (compact == 0 ? 168 : 112, compact == 0 ? 138 : 82);
    return knob;
}

int intervalOf (LumeralProcessor& p)
{
    // Rounded and limited to the knob's six positions before it is used as an index: 7 would read
    // entry 5.
    const int item = juce::jlimit (0, 5, juce::roundToInt (plain (p, "interval")));
    return lumeral::params::kIntervalSemitones[(size_t) item];
}

void voiceInterval (Knob& knob, LumeralProcessor& p)
{
    // Both callbacks hold a reference to the processor and read the parameter each time they are
    // called, so the processor must outlive the knob.
    knob.colour = [&p] { return knobVoiceColour (intervalOf (p)); };
    knob.valueText = [&p] { return intervalText (intervalOf (p)); };
}
} // namespace

juce::Image drawWidgetSheet (std::vector<SheetCell>& cells)
{
    Sheet sheet (cells);
    LumeralProcessor p;
    const char* const firstRow[] = { "amount", "decay", "tone", "mix" };
    const char* const secondRow[] = { "voiceb", "voiceblevel", "predelay", "bloom", "mod", "density", "lowcut", "duck", "output" };

    // The first row: Interval, the four continuous knobs in different states, the latch.
    sheet.heading ("First row: idle, hovered, dragged, at the ends; the FREEZE latch", 8);
    int x = 16;
    {
        // Nothing has set the interval yet, so the knob shows the new processor's starting value,
        // and the fixed title has to agree with it.
        auto interval = knobOn (p, "interval", 0, 6);
        voiceInterval (*interval, p);
        sheet.place (*interval, x, 28, "Interval +12");
        x += 170;
    }
    for (int i = 0; i < 4; ++i)
    {
        auto knob = knobOn (p, firstRow[i], 0);
        // One Mouse lasts for the whole cell because the drag and the release need the press
        // position it remembers.
        Mouse mouse (*knob);
        juce::String title = knob->getLabel();
        if (i == 1)
        {
            mouse.enter();
            title << " hovered";
        }
        if (i == 2)
        {
            mouse.press ({ 84.0f, 70.0f });
            mouse.dragTo ({ 84.0f, 20.0f });
            title << " dragged";
        }
        if (i == 3)
        {
            setPlain (p, "mix", 100.0f);
            // The knob was built before the value changed and no message loop runs before it is
            // painted, so it is told to refresh by hand.
            knob->refresh();
            title << " at 100 %";
        }
        // Painted while the button is still down for the dragged knob; the release comes
        // afterwards, or the picture would miss that state.
        sheet.place (*knob, x, 28, title);
        if (i == 2)
            mouse.release ({ 84.0f, 20.0f });
        x += 170;
    }
    {
        auto& freeze = parameterOf (p, "freeze");
        for (int state = 0; state < 3; ++state)
        {
            // A new latch for each state, so nothing carries over. The hover outlasts the
            // temporary Mouse below, since only exit() sends the leaving event.
            LatchButton latch (lumeral::params::Handle (&freeze), "FREEZE");
            latch.setSize (168, 138); // a cell of the first row
            latch.setLatched (state > 0);
            if (state == 2)
                Mouse (latch).enter();
            sheet.place (latch, x, 28, state == 0 ? "latch" : (state == 1 ? "latched" : "latched, hovered"));
            x += 170;
        }
    }

    // The second row with PRO on, then dimmed as with PRO off, each with the PRO switch.
    for (int dimmed = 0; dimmed < 2; ++dimmed)
    {
        // Rows start at 196 and 314: an 82 px knob and its title end at 291, just above the next
        // heading at 294.
        const int y = 196 + dimmed * 118;
        sheet.heading (dimmed == 0 ? "Second row, PRO on (Density hovered)" : "Second row, PRO off: dimmed to 0.45", y - 20);
        // Set before the knobs are built, so they start from this value: position 3 in the first
        // pass, off in the second.
        setPlain (p, "voiceb", dimmed == 0 ? 3.0f : 0.0f);
        x = 16;
        for (const char* id : secondRow)
        {
            const bool stepped = juce::String (id) == "voiceb";
            auto knob = knobOn (p, id, 1, stepped ? 6 : 0);
            if (stepped)
            {
                // The callback captures the parameter, which belongs to the processor, and not the
                // local knob pointer.
                auto* parameter = knob->parameter();
                knob->colour = [parameter] { return voiceBColour (parameter); };
            }
            if (dimmed == 0 && juce::String (id) == "density")
                Mouse (*knob).enter();
            knob->setAlpha (dimmed == 0 ? 1.0f : 0.45f);
            sheet.place (*knob, x, y, knob->getLabel());
            x += 114;
        }
        ProSwitch proSwitch;
        proSwitch.setSize (64, 26);
        proSwitch.setOn (dimmed == 0);
        sheet.place (proSwitch, x + 20, y + 36, dimmed == 0 ? "switch on" : "switch off");
    }

    // Every interval's colour on the Interval knob, and voice B off and on.
    sheet.heading ("Voice colours: Interval at each step, Voice B off and +19", 412);
    x = 16;
    for (int item = 0; item < 6; ++item)
    {
        setPlain (p, "interval", (float) item);
        auto interval = knobOn (p, "interval", 0, 6);
        voiceInterval (*interval, p);
        sheet.place (*interval, x, 432, "Interval " + interval->parameter()->getCurrentValueAsText());
        x += 170;
    }
    for (const float choice : { 0.0f, 5.0f })
    {
        setPlain (p, "voiceb", choice);
        auto voiceB = knobOn (p, "voiceb", 1, 6);
        auto* parameter = voiceB->parameter();
        voiceB->colour = [parameter] { return voiceBColour (parameter); };
        // Placed 28 px lower than the large knobs, half of 138 - 82, so both sizes share the
        // centre line y = 501.
        sheet.place (*voiceB, x, 460, "Voice B " + parameter->getCurrentValueAsText());
        x += 114;
    }

    // The inline editor, on both rows; a knob without a parameter draws nothing.
    sheet.heading ("The inline value editor; a knob without a parameter", 588);
    {
        auto amount = knobOn (p, "amount", 0);
        amount->openEditor();
        sheet.place (*amount, 16, 608, "Amount, typing");
        auto predelay = knobOn (p, "predelay", 1);
        predelay->openEditor();
        sheet.place (*predelay, 200, 636, "Pre-delay, typing");
        // An empty handle gives the knob no parameter. It still gets a full size, so that the
        // test's count of zero inked pixels covers a real area; the last argument of place() asks
        // for that check.
        Knob blank (lumeral::params::Handle(), 0, "Nothing", 0);
        blank.setSize (168, 138);
        sheet.place (blank, 330, 608, "no parameter", 1.0f, true);
    }

    // The face buttons at their sizes and three times larger.
    sheet.heading ("Face buttons: gear, power, PRO switch, each plain and hovered; at size and x3", 768);
    for (int zoom = 0; zoom < 2; ++zoom)
    {
        const float scale = zoom == 0 ? 1.0f : 3.0f;
        const int y = zoom == 0 ? 790 : 836;
        // At x3 a gear is 90 px wide and fits the step of 96; at size the step of 70 is set by the
        // 60 px title.
        const int step = zoom == 0 ? 70 : 96;
        x = 16;
        for (const bool hover : { false, true })
        {
            GearButton gear;
            gear.setSize (30, 30);
            if (hover)
                Mouse (gear).enter();
            sheet.place (gear, x, y, hover ? "gear, hovered" : "gear", scale);
            x += step;
        }
        for (int state = 0; state < 4; ++state)
        {
            PowerButton power;
            power.setSize (26, 30);
            // The upper two states are lit and the odd ones hovered, in the order of the titles: 2
            // is lit, 3 is lit and hovered. The switches below run the other way, with on first.
            power.setLit (state >= 2);
            if (state % 2 == 1)
                Mouse (power).enter();
            const char* titles[] = { "power", "power, hovered", "power lit", "lit, hovered" };
            sheet.place (power, x, y, titles[state], scale);
            x += step;
        }
        for (int state = 0; state < 4; ++state)
        {
            ProSwitch proSwitch;
            proSwitch.setSize (64, 26);
            proSwitch.setOn (state < 2);
            if (state % 2 == 1)
                Mouse (proSwitch).enter();
            const char* titles[] = { "on", "on, hovered", "off", "off, hovered" };
            sheet.place (proSwitch, x, y, juce::String ("switch ") + titles[state], scale);
            x += zoom == 0 ? 90 : 200;
        }
    }

    sheet.heading ("PRO strip: PRO off folded, on folded, on open, on open hovered", 944);
    for (int state = 0; state < 4; ++state)
    {
        ProStrip strip;
        strip.setSize (1008, 22);
        // The first lamp is PRO on, the second the strip being open: state 0 gives off and folded,
        // 1 on and folded, 2 and 3 on and open.
        strip.setLamps (state > 0, state > 1);
        if (state == 3)
            Mouse (strip).enter();
        const char* titles[] = { "PRO off, folded", "PRO on, folded", "PRO on, open", "PRO on, open, hovered" };
        sheet.place (strip, 16, 964 + state * 40, titles[state]);
    }
    // A juce::Image shares its pixel data by reference count, so the picture outlives the sheet.
    return sheet.image;
}

} // namespace uitest
