// skybake: the picture sky's pictures, drawn by the live sky's own renderer, shaders and craft
// pass on a headless GL context (no window, no X server), with their layout and the still.
//
//   skybake <sky resources folder> <pictures folder> <still.webp> [--scale S]
//       bakes the set (S below 1 bakes a smaller set, a quick trial of the whole run)
//   skybake --layout <sky resources folder> <layout.txt>
//       writes the layout alone: it needs no GL and is the same on every machine

#include "BakePlan.h"
#include "BakeRenderer.h"
#include "SkyBake.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <iostream>
#include <string>

namespace
{
lumeral::skybake::FileLoader folderLoader (const juce::File& folder)
{
    return [folder] (const std::string& name)
    {
        juce::MemoryBlock block;
        if (! folder.getChildFile (name).loadFileAsData (block))
            return std::vector<uint8_t>();
        const auto* p = static_cast<const uint8_t*> (block.getData());
        return std::vector<uint8_t> (p, p + block.getSize());
    };
}

juce::File fileOf (const char* path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

int usage()
{
    std::cerr << "usage: skybake <sky resources folder> <pictures folder> <still.webp> [--scale S]\n"
                 "       skybake --layout <sky resources folder> <layout.txt>\n";
    return 2;
}

bool planned (lumeral::skybake::BakePlan& plan, float scale, const juce::File& skyFolder)
{
    std::vector<std::string> problems;
    plan = lumeral::skybake::makePlan (scale, folderLoader (skyFolder), problems);
    for (const auto& p : problems)
        std::cerr << "skybake: " << p << "\n";
    return problems.empty();
}
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const std::vector<std::string> args (argv + 1, argv + argc);
    lumeral::skybake::BakePlan plan;

    if (args.size() == 3 && args[0] == "--layout")
    {
        if (! planned (plan, 1.0f, fileOf (argv[2])))
            return 1;
        const auto text = lumeral::skybake::layoutText (plan);
        return fileOf (argv[3]).replaceWithData (text.data(), text.size()) ? 0 : 1;
    }

    float scale = 1.0f;
    if (args.size() == 5 && args[3] == "--scale")
        scale = std::stof (args[4]);
    else if (args.size() != 3)
        return usage();
    if (! (scale > 0.05f && scale <= 1.0f))
        return usage();

    const auto start = std::chrono::steady_clock::now();
    const juce::File skyFolder = fileOf (argv[1]);
    if (! planned (plan, scale, skyFolder))
        return 1;
    lumeral::skybake::BakeRenderer renderer (folderLoader (skyFolder));
    if (! renderer.isReady())
    {
        std::cerr << "skybake: " << renderer.error() << "\n";
        return 1;
    }
    std::cout << "skybake: drawing with " << renderer.renderer() << " at scale " << scale << std::endl;
    const bool ok = lumeral::skybake::bakeSet (plan, renderer, fileOf (argv[2]), fileOf (argv[3]),
                                               [] (const std::string& line) { std::cout << line << std::endl; });
    const double seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    std::cout << "skybake: " << (ok ? "baked" : "failed") << " in " << seconds << " s" << std::endl;
    return ok ? 0 : 1;
}
