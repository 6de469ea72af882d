// standin: a stand-in for the baked picture set, until the sky's own baking tool makes the real
// one, and previews of the craft meshes.
//
//   standin --preview <mesh folder> <out folder>

#include "Preview.h"

#include <juce_events/juce_events.h>

#include <iostream>
#include <string>

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--preview" && argc == 4)
        return lumeral::standin::writePreviews (argv[2], argv[3]) ? 0 : 1;
    std::cerr << "usage: standin --preview <mesh folder> <out folder>\n";
    return 2;
}
