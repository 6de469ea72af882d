// The editor's size and layout: the starting size and the zoom kept in the product settings, the
// aspect while resizing, the canvas in design units, the PRO fold, the backdrop and full screen.
#include "editor/LumeralEditor.h"

#include "appkit/Theme.h"
#include "appkit/chrome/BlisterOutline.h"
#include "editor/FaceLayout.h"

#include <cmath>

namespace lumeral
{

namespace theme = keldaworks::appkit::theme;

//==============================================================================
// Size

void LumeralEditor::Aspect::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                                         const juce::Rectangle<int>&, bool, bool, bool, bool)
{
    // While the release hook returns true, the proposed bounds go through untouched and no aspect
    // is applied.
    if (release && release())
        return;
    const auto size = aspectSize (bounds, previousBounds);
    // Only the width and height are replaced; the top-left corner stays where the resize put it.
    bounds.setSize (size.first, size.second);
}

SizePair LumeralEditor::screenSpace() const
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const juce::Displays::Display* display = nullptr;
    // Without a peer the editor is on no display yet, so the primary one stands in. With no
    // display at all the answer is { 0, 0 }.
    if (getPeer() != nullptr)
        display = displays.getDisplayForRect (getScreenBounds());
    if (display == nullptr)
        display = displays.getPrimaryDisplay();
    if (display == nullptr)
        return { 0, 0 };

    auto margin = kDefaultScreenMargin;
    double f = 1.0;
    if (getPeer() != nullptr && getHeight() > 0)
    {
        // Screen units per editor unit: an editor 600 high that covers 750 on the screen gives f =
        // 1.25. The height test above prevents a division by zero.
        f = (double) getScreenBounds().getHeight() / getHeight();
        if (standalone)
        {
            // In the standalone the margin is the window's frame plus what the window holds round
            // the editor: frame sides of 8 and 8, a window 1000 wide and an editor 980 wide give
            // 16 + 20 = 36.
            auto* top = getTopLevelComponent();
            if (auto* topPeer = top != nullptr ? top->getPeer() : nullptr)
            {
                // Without a window manager there is no frame to ask about: the default margin stays.
                if (const auto frame = topPeer->getFrameSizeIfPresent())
                    margin = { frame->getLeftAndRight() + top->getWidth() - getWidth(),
                               frame->getTopAndBottom() + top->getHeight() - getHeight() };
            }
        }
    }
    return screenSpaceFor (display->userArea, margin, f);
}

void LumeralEditor::applyStartingSize()
{
    // targetSize keeps the size wanted before fitting, so fitToScreen can start from it again once
    // the window is on its real display.
    targetSize = sizeForScale (startingScale (settings));
    fitToScreen();
}

void LumeralEditor::fitToScreen()
{
    const auto fitted = fitSize (targetSize.first, screenSpace());
    // Set before setSize, which calls resized() at once: resized() compares the size with
    // lastSize, and a mismatch would mark this fit as a zoom to be saved.
    lastSize = fitted;
    if (fitted != SizePair { getWidth(), getHeight() })
        setSize (fitted.first, fitted.second);
}

void LumeralEditor::saveZoom()
{
    targetSize = lastSize = { getWidth(), getHeight() };
    // Cleared even without settings, or the tick would find the same change still waiting.
    zoomPending = zoomByCorner = false;
    if (settings != nullptr)
    {
        // Stored as a factor: an editor one and a half times kDesignWidth wide is kept as 1.5.
        settings->setValue ("zoom", (double) getWidth() / kDesignWidth);
        settings->saveIfNeeded();
    }
}

void LumeralEditor::chooseWindowScale (double scale)
{
    if (isFullScreen())
        setFullScreen (false);
    const auto fitted = fitSize (sizeForScale (scale).first, screenSpace());
    lastSize = fitted;
    setSize (fitted.first, fitted.second);
    // Saved at once instead of waiting for the tick, and from the fitted size, not from the scale
    // that was asked for.
    saveZoom();
}

bool LumeralEditor::resizeCornerHeld() const
{
    return resizableCorner != nullptr && resizableCorner->isMouseButtonDown();
}

void LumeralEditor::resized()
{
    // Without a geometry the canvas keeps its last transform and bounds.
    const auto geometry = canvasGeometry (getWidth(), getHeight());
    if (geometry.has_value())
    {
        // The canvas bounds are in design units and the transform enlarges them. The picture sky
        // is a child of the editor, not of the canvas, so it has to be given the same transform
        // itself.
        const auto transform = juce::AffineTransform::scale (geometry->scale);
        canvas.setTransform (transform);
        canvas.setBounds (0, 0, geometry->width, geometry->height);
        if (skyPictures != nullptr)
            skyPictures->setTransform (transform);
    }

    // A window that grows to follow the editor takes its new size only after this, and JUCE
    // clips the repaints of both to the window's old size: once the resize is done, the whole
    // face is painted again, or the grown strip would keep whatever was on the screen there.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<LumeralEditor> (this)] {
        if (safe != nullptr)
            safe->repaint();
    });

    const SizePair size { getWidth(), getHeight() };
    // A full-screen size is never kept as the zoom.
    if (isFullScreen())
        lastSize = size;

    const bool cornerHeld = resizeCornerHeld();
    if (size != lastSize || zoomPending)
    {
        // Each further change moves the time forward, and zoomByCorner stays true once one of the
        // waiting changes came from the corner.
        lastSizeChange = nowSeconds();
        zoomPending = true;
        zoomByCorner = zoomByCorner || cornerHeld;
    }
}

//==============================================================================
// The canvas in design units

void LumeralEditor::Canvas::resized()
{
    // JUCE calls this when the canvas changes size in design units; a change of scale alone needs
    // no new layout.
    editor.relayout();
}

void LumeralEditor::relayout()
{
    // Row two is passed as all hidden because none of its cells are read from this result;
    // layoutProPanel computes them again with the real flags.
    const auto layout = FaceLayout::compute (canvas.getWidth(), canvas.getHeight(), lift, {});
    header.setBounds (layout.header);
    bottom = layout.bottom;
    stripTop = layout.stripTop;
    rowTop = layout.rowTop;
    skyBounds = layout.skyBounds;
    if (skyView != nullptr)
        skyView->setBounds (skyBounds);
    else if (skyPictures != nullptr)
        skyPictures->setBounds (skyBounds);
    proRect = layout.proRect;

    layoutProPanel();

    playButton.setBounds (layout.play);
    loopButton.setBounds (layout.loop);
    tipArea.setBounds (layout.tipArea);
    ++pushes.layouts;
    canvas.repaint();
}

void LumeralEditor::layoutProPanel()
{
    // The lift is renewed first, since both the layout below and Canvas::paint work from it while
    // the fold moves.
    lift = foldLift (fold.foldProgress);

    std::array<bool, FaceLayout::rowTwoCount> rowTwoVisible {};
    const auto rowTwo = rowTwoComponents();
    // The flags go by position, so rowTwoComponents() must keep the order of the layout's cells
    // and hold no more than rowTwoCount entries.
    for (int i = 0; i < rowTwo.size(); ++i)
        rowTwoVisible[(size_t) i] = rowTwo[i]->isVisible();
    const auto layout = FaceLayout::compute (canvas.getWidth(), canvas.getHeight(), lift, rowTwoVisible);

    layoutCentredRow (rowOneComponents(), layout.rowOneArea, FaceLayout::rowOneMaxCell);
    proStrip.setBounds (layout.strip);
    outerClip.setBounds (layout.outerClip);
    innerClip.setVisible (layout.innerClipVisible);
    innerClip.setBounds (layout.innerClip);
    // A component that gets no cell keeps its old bounds.
    for (int i = 0; i < rowTwo.size(); ++i)
        if (const auto& cell = layout.rowTwo[(size_t) i])
            rowTwo[i]->setBounds (*cell);
    proSwitch.setBounds (layout.proSwitch);
}

void LumeralEditor::toggleProFold()
{
    // This starts the move and the tick steps it on. The lamps are set after the toggle so that
    // they get the new proOpen; workspace->pro itself does not change here.
    fold.toggle (env.nowMs());
    layoutProPanel();
    canvas.repaint();
    proStrip.setLamps (workspace->pro.load(), fold.proOpen);
}

void LumeralEditor::Canvas::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    const auto sky = editor.skyBounds;
    // The sky's lower edge, raised by the lift: a sky at y 40, 300 high, with a lift of 50 gives
    // 290, and the fade below runs from 200 to 290.
    const float base = (float) (sky.getY() + sky.getHeight() - editor.lift);

    g.setGradientFill (juce::ColourGradient (theme::bgEditor.withAlpha (0.0f), 0.0f, base - 90.0f,
                                             theme::bgEditor, 0.0f, base, false));
    g.fillRect (juce::Rectangle<float> (0.0f, base - 90.0f, (float) W, 90.0f));

    g.setGradientFill (juce::ColourGradient (theme::bgEditor, 0.0f, base, juce::Colour (0xff09090e), 0.0f, (float) H, false));
    // The height is held at zero or more for a base that lies below the canvas.
    g.fillRect (juce::Rectangle<float> (0.0f, base, (float) W, std::max (0.0f, (float) H - base)));

    // The header plate: a band under the strip that steps down round the product-name blister.
    const auto& header = editor.header;
    // The blister's bounds are relative to the header, so its position is added to draw them on
    // the canvas.
    const auto blister = header.brandBlister().getBounds() + header.getPosition();
    juce::Path plate;
    plate.startNewSubPath (0.0f, 0.0f);
    plate.lineTo (0.0f, 30.0f);
    plate.lineTo ((float) blister.getX(), 30.0f);
    keldaworks::appkit::chrome::addBlisterOutline (plate, (float) blister.getX(), (float) blister.getWidth(), 30.0f,
                                                   (float) (blister.getBottom() - 1), false);
    plate.lineTo ((float) W, 30.0f);
    plate.lineTo ((float) W, 0.0f);
    plate.closeSubPath();
    g.setColour (theme::bgWell.withAlpha (0.55f));
    g.fillPath (plate);
}

//==============================================================================
// Full screen (the standalone window only)

bool LumeralEditor::isFullScreen() const
{
    if (! standalone)
        return false;
    const auto* window = findParentComponentOfClass<juce::ResizableWindow>();
    return window != nullptr && window->isFullScreen();
}

void LumeralEditor::setFullScreen (bool shouldBeFullScreen)
{
    if (! standalone)
        return;
    if (auto* window = findParentComponentOfClass<juce::ResizableWindow>())
        if (window->isFullScreen() != shouldBeFullScreen)
            window->setFullScreen (shouldBeFullScreen);
    updateFullScreenButton();
}

void LumeralEditor::updateFullScreenButton()
{
    if (! standalone)
        return;
    const bool full = isFullScreen();
    // The tick calls this every time, which catches a change made through the window itself;
    // without this return each tick would run resized() and queue a full repaint.
    if (full == fullScreenShown)
        return;
    fullScreenShown = full;
    if (full)
        header.setRightSlot (2, &leaveFullScreenButton, 30);
    else
        header.setRightSlot (2, &fullScreenButton, 30);
    resized();
}

} // namespace lumeral
