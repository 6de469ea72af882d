// spritegen: the small jet craft's sprite pictures, their glow layers and "nozzles.txt".
//
//   spritegen <folder> [--preview <png folder>]
//
// For every form and side, <kind>_<finish>_<side>_400.webp (lossy, with alpha) and
// <kind>_<side>_400_glow.webp (lossless), and one nozzles.txt listing every picture's exits.

#include "JetForms.h"
#include "WebPFiles.h"

#include "sky/PictureDecoding.h"

#include <juce_events/juce_events.h>

#include <iostream>

using namespace lumeral::spritegen;

namespace
{
// The encoders report failure as an empty vector, so empty input counts as a failed write and
// leaves an existing file alone.
bool writeBytes (const juce::File& file, const std::vector<uint8_t>& bytes)
{
    return ! bytes.empty() && file.replaceWithData (bytes.data(), bytes.size());
}

bool writePreview (const juce::File& folder, const juce::String& name, const std::vector<uint8_t>& webp)
{
    // Read back through the program's own decoder: what the preview shows is what the sky gets.
    const juce::Image image = lumeral::sky::decodePicture (webp.data(), webp.size());
    juce::Image shown (juce::Image::RGB, image.getWidth(), image.getHeight(), true);
    {
        juce::Graphics g (shown);
        // A flat mid tone behind the picture tells transparent areas apart from black paint, which
        // matters for the black hulls.
        g.fillAll (juce::Colour (0xff8a7aa0));
        g.drawImageAt (image, 0, 0);
    }
    const auto file = folder.getChildFile (name + ".png");
    // A JUCE file stream opens an existing file at its end, so without the delete a second run
    // would append the new PNG to the old one.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (shown, out);
}

// The hull keeps a transparent ground, while the glow is filled with opaque black first: black
// means no light once the layer is added to a hull.
juce::Image render (const JetForm& form, bool glowLayer)
{
    juce::Image image (juce::Image::ARGB, form.width, form.height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    if (glowLayer)
    {
        g.fillAll (juce::Colours::black);
        form.drawGlow (g);
    }
    else
    {
        form.drawHull (g);
    }
    return image;
}

// An unknown side comes back unchanged; its mirrored pictures would then overwrite the left-facing
// ones, so a new side name needs its pair here.
std::string mirrorSide (const std::string& side)
{
    return side == "l" ? "r" : side == "pl" ? "pr" : side;
}
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    if (! (argc == 2 || (argc == 4 && std::string (argv[2]) == "--preview")))
    {
        std::cerr << "usage: spritegen <folder> [--preview <png folder>]\n";
        return 2;
    }
    // getChildFile resolves a relative argument against the working directory and takes an
    // absolute path as it stands.
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();
    const juce::File preview = argc == 4 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[3]) : juce::File();
    if (preview != juce::File())
        preview.createDirectory();

    // Gathered in memory and written after the last picture, so a run that stops at a failed
    // picture leaves nozzles.txt untouched.
    std::string nozzles;
    for (const JetForm& form : jetForms())
        for (bool mirror : { false, true })
        {
            const std::string side = mirror ? mirrorSide (form.leftSide) : form.leftSide;
            // The stem leaves out the finish, so finishes of one kind and side would share a glow
            // file and nozzle names; the hull name does include it.
            const std::string stem = form.kind + "_" + side + "_400";
            const std::string hullName = form.kind + "_" + form.finish + "_" + side + "_400.webp";
            const std::string glowName = stem + "_glow.webp";

            juce::Image hull = render (form, false), glow = render (form, true);
            if (mirror)
            {
                hull = mirrored (hull);
                glow = mirrored (glow);
            }
            const auto hullBytes = encodeLossyWebP (hull, 85.0f);
            const auto glowBytes = encodeLosslessWebP (glow);
            if (! writeBytes (folder.getChildFile (hullName), hullBytes) || ! writeBytes (folder.getChildFile (glowName), glowBytes))
            {
                std::cerr << "spritegen: cannot write " << hullName << "\n";
                return 1;
            }
            if (preview != juce::File())
            {
                writePreview (preview, stem, hullBytes);
                writePreview (preview, stem + "_glow", glowBytes);
            }

            // A picture's line holds its name, two zeros, width, height and the size of the
            // encoded hull in bytes. Its nozzle lines follow directly.
            nozzles += hullName + " 0 0 " + std::to_string (form.width) + " " + std::to_string (form.height) + " "
                     + std::to_string (hullBytes.size()) + "  \r\n";
            for (std::size_t n = 0; n < form.exits.size(); ++n)
            {
                const ExitSpec& e = form.exits[n];
                // Exit positions are drawing coordinates measured from the picture's edge, so they
                // mirror as width minus x, without the extra 1 that pixel columns need: 401 in a
                // width of 408 becomes 7. The horizontal direction changes sign, 997 to -997,
                // while y and dirY stay.
                const int x = mirror ? form.width - e.x : e.x;
                const int dirX = mirror ? -e.dirX : e.dirX;
                nozzles += "nozzle_" + stem + "_" + std::to_string (n) + " " + std::to_string (x) + " " + std::to_string (e.y) + " "
                         + std::to_string (e.radius) + " " + std::to_string (dirX) + " " + std::to_string (e.dirY) + " 0  \r\n";
            }
            std::cout << hullName << ": " << hullBytes.size() << " bytes, glow " << glowBytes.size() << " bytes\n";
        }

    // The null line ending tells JUCE to keep the text's own line breaks, which are already CR LF.
    if (! folder.getChildFile ("nozzles.txt").replaceWithText (nozzles, false, false, nullptr))
    {
        std::cerr << "spritegen: cannot write nozzles.txt\n";
        return 1;
    }
    return 0;
}
