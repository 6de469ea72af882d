#pragma once

// The bake itself: every picture of the picture sky drawn by the live sky's renderer after the
// plan, wrapped, converted and written, with the still picture and the layout.

#include "BakePlan.h"
#include "BakeRenderer.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <string>

namespace lumeral::skybake
{

/** Where the bake tells what it does, one line at a time. */
using Report = std::function<void (const std::string& line)>;

/** Draws and writes the whole set into `pictures`, and the still to `still`. False (with the
    reason reported) when a picture cannot be made or written. */
bool bakeSet (const BakePlan& plan, BakeRenderer& renderer, const juce::File& pictures, const juce::File& still, const Report& report);

} // namespace lumeral::skybake
