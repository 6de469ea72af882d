// standin: a stand-in for the baked picture set, until the sky's own baking tool makes the real
// one, and previews of the craft meshes.
//
//   standin <sky resources folder> <pictures folder>    the stand-in picture set
//   standin --preview <mesh folder> <out folder>          PNG views of the mesh craft

#include "Preview.h"
#include "StandinSet.h"

#include <juce_events/juce_events.h>

#include <iostream>
#include <string>

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--preview" && argc == 4)
        return lumeral::standin::writePreviews (argv[2], argv[3]) ? 0 : 1;
    if (argc == 3 && mode.rfind ("--", 0) != 0)
        return lumeral::standin::writeStandinSet (argv[1], argv[2]) ? 0 : 1;
    std::cerr << "usage: standin <sky resources folder> <pictures folder>\n"
                 "       standin --preview <mesh folder> <out folder>\n";
    return 2;
}
