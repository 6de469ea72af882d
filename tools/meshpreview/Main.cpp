// meshpreview: PNG views of the mesh craft, drawn on the CPU.
//
//   meshpreview <mesh folder> <out folder>

#include "Preview.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    if (argc == 3)
        return lumeral::meshpreview::writePreviews (argv[1], argv[2]) ? 0 : 1;
    std::cerr << "usage: meshpreview <mesh folder> <out folder>\n";
    return 2;
}
