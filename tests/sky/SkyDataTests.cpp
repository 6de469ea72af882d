// The embedded sky data: every file of both tables found by its name with its exact bytes, and
// what the generators wrote read back through the program's own readers.
#include "sky/AlphaJpeg.h"
#include "sky/CraftKinds.h"
#include "sky/MeshData.h"
#include "sky/MeshText.h"
#include "sky/Nozzles.h"
#include "sky/PictureDecoding.h"
#include "sky/PictureLayout.h"
#include "sky/SkyResources.h"
#include "sky/TextWords.h"

#include "PictureData.h"
#include "SkyData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace lumeral::sky;

namespace
{
// Compares the embedded tables with the files on disk under LUMERAL_RESOURCES, then runs the
// embedded bytes through the readers for meshes, mesh texts, nozzles, layout and pictures. A name
// leads through loadSkyResource or loadPictureResource to a byte vector, and that vector goes to
// the reader. The loaders answer an unknown name with an empty vector, so a wrongly built name
// shows up later as a failed parse or an invalid picture. Many expected counts and sizes are
// literals, so a change to the generated data has to be matched here. The tests share no state and
// can run in any order.
std::vector<uint8_t> fileBytes (const std::string& relative)
{
    // Binary mode keeps CR LF pairs as they are on every platform; without it the byte comparison
    // could differ from the embedded data.
    std::ifstream in (std::string (LUMERAL_RESOURCES) + "/" + relative, std::ios::binary);
    std::ostringstream content;
    // A file that cannot be opened adds nothing, so the result is empty; the table test asserts
    // against that before comparing.
    content << in.rdbuf();
    const std::string s = content.str();
    return { s.begin(), s.end() };
}

std::string textOf (const std::vector<uint8_t>& bytes)
{
    // Copies by range, so a zero byte would not end the text early, and the CR characters stay in.
    return { bytes.begin(), bytes.end() };
}

/** The number after a keyword line such as "vertices 7416" of a mesh text, -1 when absent. */
long keywordValue (const std::string& text, std::string_view keyword)
{
    for (auto line : splitLines (text))
    {
        // Only a line of exactly two words counts, so a longer comment line that opens with the
        // keyword is passed over. The first match wins, and a second word that is no number makes
        // std::stol throw.
        const auto words = splitWords (line);
        if (words.size() == 2 && words[0] == keyword)
            return std::stol (std::string (words[1]));
    }
    return -1;
}

float floatAt (const uint8_t* p)
{
    // The copy avoids reading a float through a pointer that may not be aligned for one. The bytes
    // are taken in the machine's own order.
    float f;
    std::memcpy (&f, p, 4);
    return f;
}

juce::Image decoded (const std::vector<uint8_t>& bytes)
{
    return decodePicture (bytes.data(), bytes.size());
}
} // namespace

TEST (SkyTables, EveryFileIsFoundByItsNameWithItsBytes)
{
    // The table member is a reference, because the loop below tells the two tables apart by
    // address. Adding or removing a resource file means changing the count here.
    const struct { const ResourceTable& table; const char* folder; int count; } tables[] = {
        { skyResourceTable(), "sky", 33 },
        { pictureResourceTable(), "pictures", 86 },
    };
    for (const auto& t : tables)
    {
        ASSERT_EQ (t.table.count, t.count) << t.folder;
        std::set<std::string> seen;
        for (int i = 0; i < t.table.count; ++i)
        {
            const std::string name = t.table.fileNames[i];
            SCOPED_TRACE (name);
            // insert reports false for a repeated name, so together with the count this proves 33
            // and 86 distinct names.
            EXPECT_TRUE (seen.insert (name).second);
            const auto expected = fileBytes (std::string (t.folder) + "/" + name);
            ASSERT_FALSE (expected.empty());
            // The loader is chosen by comparing addresses, so a copied table would go to the
            // picture loader and find nothing.
            const auto got = &t.table == &skyResourceTable() ? loadSkyResource (name) : loadPictureResource (name);
            EXPECT_EQ (got, expected);
            // The resource name is the file name with dots turned into underscores.
            std::string resource = name;
            // For example "caravan.mesh" becomes "caravan_mesh". Other characters stay, and both
            // arrays must keep the same order, as one index serves them together.
            std::replace (resource.begin(), resource.end(), '.', '_');
            EXPECT_EQ (resource, t.table.resourceNames[i]);
        }
    }
    // Each table holds only its own files.
    EXPECT_TRUE (loadSkyResource ("layout.txt").empty());
    EXPECT_TRUE (loadPictureResource ("caravan.mesh").empty());
}

TEST (SkyTables, LookupsByResourceNameAndTheirRefusals)
{
    int size = -1;
    EXPECT_NE (skydata::getNamedResource ("nozzles_txt", size), nullptr);
    EXPECT_EQ ((std::size_t) size, fileBytes ("sky/nozzles.txt").size());
    // The match is exact: the dotted file name, a name one letter short and a change of case are
    // refused just like an empty or null name.
    const struct { const char* name; } refused[] = { { "nozzles.txt" }, { "" }, { nullptr }, { "nozzles_tx" }, { "NOZZLES_TXT" } };
    for (const auto& r : refused)
    {
        // Starting from -1 shows that a refusal really writes 0 and does not leave the caller's
        // old size.
        size = -1;
        EXPECT_EQ (skydata::getNamedResource (r.name, size), nullptr) << (r.name ? r.name : "null");
        EXPECT_EQ (size, 0);
    }
    // This loader takes file names, so the underscore form that getNamedResource accepts is
    // refused here.
    for (const char* name : { "nozzles_txt", "nozzles.tx", "", "nozzles.txt\n", "Nozzles.txt", "caravan.mesh.txt" })
        EXPECT_EQ (loadSkyResource (name).empty(), std::string (name) != "nozzles.txt") << name;
    EXPECT_FALSE (loadSkyResource ("nozzles.txt").empty());
}

TEST (SkyTables, MissingOrEmptyLookupsGiveAnEmptyVector)
{
    static const char* const resources[] = { "a_bin", "b_bin", "c_bin" };
    static const char* const files[] = { "a.bin", "b.bin", "c.bin" };
    // The lookup is given the resource name, not the file name: asking for "a.bin" finds index 0
    // and calls this with "a_bin". The three entries cover bytes found, found but empty, and
    // listed but unknown; a fourth name is not listed.
    const ResourceTable table { 3, resources, files, [] (const char* name, int& size) -> const char* {
        size = 0;
        if (std::strcmp (name, "a_bin") == 0)
        {
            size = 3;
            return "xyz";
        }
        // The literal gives a pointer that is not null while size stays 0, so the loader cannot be
        // tested by the pointer alone.
        if (std::strcmp (name, "b_bin") == 0)
            return "";   // found, but no bytes
        return nullptr;  // listed, but the lookup does not know it
    } };
    EXPECT_EQ (loadFromTable (table, "a.bin"), (std::vector<uint8_t> { 'x', 'y', 'z' }));
    EXPECT_TRUE (loadFromTable (table, "b.bin").empty());
    EXPECT_TRUE (loadFromTable (table, "c.bin").empty());
    EXPECT_TRUE (loadFromTable (table, "d.bin").empty());
    EXPECT_TRUE (loadFromTable (ResourceTable {}, "a.bin").empty());
}

TEST (GeneratedMeshes, EveryCraftAndSpinPartReadsBackAsItsTextSays)
{
    for (const auto& kind : craftKindTable)
    {
        // Kinds without a mesh have no .mesh and .txt pair to read.
        if (! kind.mesh)
            continue;
        SCOPED_TRACE (kind.stem);
        const auto meshBytes = loadSkyResource (std::string (kind.stem) + ".mesh");
        const auto textBytes = loadSkyResource (std::string (kind.stem) + ".txt");
        const MeshData mesh = parseMesh (meshBytes);
        // Stops the test here, since the vertex loop below walks the mesh bytes by the vertex
        // count.
        ASSERT_TRUE (mesh.ok);
        EXPECT_GE (mesh.vertexCount, 5000u);
        EXPECT_LE (mesh.vertexCount, 20000u);
        EXPECT_EQ (mesh.indexCount % 3, 0u);

        const std::string text = textOf (textBytes);
        EXPECT_EQ (text.front(), '#') << "a text opens with its comment";
        // A missing line gives -1, which cannot equal a real count, so absence fails as well as a
        // wrong number.
        EXPECT_EQ (keywordValue (text, "vertices"), (long) mesh.vertexCount);
        // Three indices make a triangle; the remainder check above makes this division exact.
        EXPECT_EQ (keywordValue (text, "triangles"), (long) mesh.indexCount / 3);
        EXPECT_EQ (keywordValue (text, "bytes"), (long) meshBytes.size());
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            if (text[i] == '\n')
            {
                // The test for i > 0 comes first so that a line feed at the very start fails
                // without reading before the text.
                ASSERT_TRUE (i > 0 && text[i - 1] == '\r') << "CR LF line endings";
            }
        }

        const MeshText parsed = parseMeshText (textBytes);
        EXPECT_FALSE (parsed.spins.empty()) << "every mesh craft has moving parts";
        for (const auto& spin : parsed.spins)
        {
            EXPECT_TRUE (parseMesh (loadSkyResource (spin.file)).ok) << spin.file;
            // Swaps the ending after the last dot, so "part.mesh" would give "part.txt".
            const std::string spinText = spin.file.substr (0, spin.file.rfind ('.')) + ".txt";
            EXPECT_FALSE (loadSkyResource (spinText).empty()) << spinText;
            // The sign is free, so a part may turn either way, but it must turn.
            EXPECT_GT (std::fabs (spin.turnsPerSecond), 0.0f);
        }

        // Every bending vertex belongs to a channel its text describes; strands have a radius.
        std::set<int> used;
        for (uint32_t v = 0; v < mesh.vertexCount; ++v)
        {
            // Vertices lie one after another, meshVertex::size bytes apart, and the fields are
            // read at byte offsets from the start of each.
            const uint8_t* vertex = mesh.vertices.data() + (std::size_t) v * meshVertex::size;
            // Only the first of the two uv floats is a coordinate, held to 0 to 1; the second
            // carries the code from which meshChannelOf takes the channel.
            const float u = floatAt (vertex + meshVertex::uv), code = floatAt (vertex + meshVertex::uv + 4);
            ASSERT_LE (vertex[meshVertex::kind], 3);
            ASSERT_EQ (vertex[meshVertex::texture], 0);
            ASSERT_GE (u, 0.0f);
            ASSERT_LE (u, 1.0f);
            const float n[3] = { floatAt (vertex + 12), floatAt (vertex + 16), floatAt (vertex + 20) };
            // The squared length is tested, so a tolerance of 0.001 allows about 0.0005 in the
            // length itself.
            ASSERT_NEAR (n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0f, 1e-3f);
            // The set keeps each channel once, however many vertices use it.
            used.insert (meshChannelOf (code));
        }
        for (int c : used)
        {
            // Channel 0 needs no description in the text.
            if (c == 0)
                continue;
            const MeshChannel& ch = parsed.channels[(std::size_t) c];
            const bool strand = c == 1 || c == 2 || c == 5 || c == 6 || c == 7;
            // Works in both directions: a strand channel without a radius fails, and so does any
            // other channel that has one.
            EXPECT_EQ (strand, ch.radius > 0.0f) << "channel " << c;
            // Channel 7 has to have a radius but is excused from the movement values. For the
            // others an amp of 0 or a period of exactly 10 is read as not described.
            if (c != 7)
            {
                EXPECT_TRUE (ch.amp != 0.0f && ch.period != 10.0f) << "channel " << c << " is described";
            }
        }
    }
}

TEST (GeneratedSprites, HullsAndGlowsDecodeAtTheirSizesWithTheirExits)
{
    const struct { const char* kind; const char* finish; const char* side; int width, height; std::size_t exits; } forms[] = {
        { "qv31", "black", "l", 408, 90, 3 },   { "qv31", "black", "r", 408, 90, 3 },  { "qv207", "black", "l", 408, 118, 2 },
        { "qv207", "black", "r", 408, 118, 2 }, { "qv100", "alu", "l", 408, 120, 4 },  { "qv100", "alu", "r", 408, 120, 4 },
        { "qv100", "alu", "pl", 408, 96, 4 },   { "qv100", "alu", "pr", 408, 96, 4 },
    };
    const std::string nozzles = textOf (loadSkyResource ("nozzles.txt"));
    for (const auto& f : forms)
    {
        // For the first form the stem is "qv31_l_400", the glow "qv31_l_400_glow.webp" and the
        // hull "qv31_black_l_400.webp". The finish appears only in the hull's name, so the nozzles
        // are looked up without it.
        const std::string stem = std::string (f.kind) + "_" + f.side + "_400";
        SCOPED_TRACE (stem);
        const std::string hullName = std::string (f.kind) + "_" + f.finish + "_" + f.side + "_400.webp";
        const auto hullBytes = loadSkyResource (hullName);
        const juce::Image hull = decoded (hullBytes);
        const juce::Image glow = decoded (loadSkyResource (stem + "_glow.webp"));
        ASSERT_TRUE (hull.isValid());
        ASSERT_TRUE (glow.isValid());
        EXPECT_EQ (hull.getWidth(), f.width);
        EXPECT_EQ (hull.getHeight(), f.height);
        EXPECT_EQ (glow.getBounds(), hull.getBounds());
        // A craft on a clear background: corners transparent, middle opaque.
        EXPECT_EQ (hull.getPixelAt (0, 0).getAlpha(), 0);
        EXPECT_EQ (hull.getPixelAt (f.width / 2, f.height / 2).getAlpha(), 255);

        // Covers one-letter and two-letter sides: "r" is caught by its first character and "pr" by
        // its second, while "l" and "pl" pass. For "l" the second character is the closing zero,
        // which may be read.
        const bool firstSide = f.side[0] != 'r' && f.side[1] != 'r';
        const SpriteNozzles exits = readNozzles (nozzles, stem, firstSide);
        ASSERT_EQ (exits.nozzles.size(), f.exits);
        EXPECT_LE (exits.nozzles.size(), 4u);
        for (const auto& n : exits.nozzles)
        {
            EXPECT_GE (n.x, 0.0f);
            EXPECT_LE (n.x, (float) f.width);
            EXPECT_GT (n.radius, 0.0f);
            // The exits sit at the tail, the end the exhaust leaves from.
            EXPECT_EQ (n.x > f.width / 2.0f, firstSide);
            // An exit may lie at x = 408, the right edge, but the last pixel column is 407, hence
            // the limit before the cast.
            EXPECT_GT (hull.getPixelAt ((int) std::min (n.x, f.width - 1.0f), (int) n.y).getAlpha(), 0) << "an exit on the hull";
        }
        // The two checks together rule out the middle: a dirX of 0.5 fails the first for a first
        // side and the second for the other.
        EXPECT_EQ (exits.dirX > 0.9f, firstSide);
        EXPECT_EQ (exits.dirX < -0.9f, ! firstSide);

        // The header line of each picture states its size in bytes.
        const std::string header = hullName + " 0 0 " + std::to_string (f.width) + " " + std::to_string (f.height) + " "
                                 + std::to_string (hullBytes.size()) + "  \r\n";
        // The search is on the raw text, so the two spaces before the CR LF have to match too.
        EXPECT_NE (nozzles.find (header), std::string::npos);
    }
}

TEST (PictureSet, LayoutAndEveryPictureItNamesHaveTheSizesTheyClaim)
{
    const PictureLayout layout = parsePictureLayout (textOf (loadPictureResource ("layout.txt")));
    EXPECT_EQ (layout.cloudBand, 300);
    // Exact comparison; 0.687 is also the tone that clampSkyParameters falls back to.
    EXPECT_EQ (layout.tones, (std::array<float, 3> { 0.0f, 0.687f, 1.0f }));

    const juce::Image ground = decoded (loadPictureResource ("ground.jpg"));
    EXPECT_EQ (ground.getWidth(), 3648);
    EXPECT_EQ (ground.getHeight(), 1140);
    // The sizes below are those after unpacking, where the height is half that of the stored
    // picture.
    const juce::Image planet = unpackAlphaJpeg (decoded (loadPictureResource ("planet.jpg")));
    ASSERT_EQ (planet.getWidth(), 753);
    ASSERT_EQ (planet.getHeight(), 398);
    // The limit is 250 and not 255 because JPEG is lossy and can shift the alpha a little.
    EXPECT_GT (planet.getPixelAt ((int) layout.planetX, (int) layout.planetY).getAlpha(), 250) << "the planet is at its centre";
    EXPECT_EQ (planet.getPixelAt (2, 2).getAlpha(), 0);

    // One entry per layer, in the order of layoutLayerNames. Only a layer with more than one
    // amount has an "_a" part in its file names, such as "_a2_t0_b1.jpg" against "_t0_b1.jpg".
    const int amountCounts[3] = { 1, 3, 1 };
    for (std::size_t l = 0; l < 3; ++l)
    {
        const LayoutLayer& band = layout.layers[l];
        const std::string name = layoutLayerNames[l];
        ASSERT_GT (band.bottom, band.top) << name;
        EXPECT_LE (band.bottom, layout.cloudBand);
        for (int a = 0; a < amountCounts[l]; ++a)
            for (int t = 0; t < 3; ++t)
                for (int b = 0; b < 3; ++b)
                {
                    const std::string tile = name + (amountCounts[l] > 1 ? "_a" + std::to_string (a) : "") + "_t" + std::to_string (t)
                                           + "_b" + std::to_string (b) + ".jpg";
                    const juce::Image unpacked = unpackAlphaJpeg (decoded (loadPictureResource (tile)));
                    EXPECT_EQ (unpacked.getWidth(), band.width) << tile;
                    EXPECT_EQ (unpacked.getHeight(), band.bottom - band.top) << tile;
                }
        for (const char* light : { "_glowA.jpg", "_glowB.jpg", "_sun.jpg" })
        {
            const auto bytes = loadPictureResource (name + light);
            if (bytes.empty())
                continue;   // the veils have glow A only
            // Not unpacked, unlike the tiles: a light picture has no alpha half, so its stored
            // height is the band's height.
            const juce::Image picture = decoded (bytes);
            EXPECT_EQ (picture.getWidth(), band.width) << name << light;
            EXPECT_EQ (picture.getHeight(), band.bottom - band.top) << name << light;
        }
    }

    ASSERT_EQ (layout.crafts.size(), 30u);
    std::set<int> keys, kinds;
    for (const auto& craft : layout.crafts)
    {
        SCOPED_TRACE (craft.picture);
        // Two crafts with the same kind, variant, side and distance would share a key, and the
        // second insert would report false.
        EXPECT_TRUE (keys.insert (craftPictureKey (craft.kind, craft.variant, craft.side, craft.far)).second);
        kinds.insert (craft.kind);
        const juce::Image picture = unpackAlphaJpeg (decoded (loadPictureResource (craft.picture + ".jpg")));
        ASSERT_TRUE (picture.isValid());
        EXPECT_GE (craft.anchorX, 0.0f);
        EXPECT_LE (craft.anchorX, (float) picture.getWidth());
        EXPECT_GE (craft.anchorY, 0.0f);
        EXPECT_LE (craft.anchorY, (float) picture.getHeight());
        EXPECT_GT (craft.scale, 1.0f);
        // A position of 0 means the picture name starts with this prefix; finding it further in is
        // not enough.
        EXPECT_EQ (craft.picture.find (std::string ("craft_") + craftKindTable[(std::size_t) craft.kind].name + "_v"), 0u);
        // The anchor is the body's centre, not always a point of the craft (a caravan's is on its
        // tow line); but the picture holds a craft, and clear sky round it.
        int covered = 0;
        for (int y = 0; y < picture.getHeight(); y += 2)
            for (int x = 0; x < picture.getWidth(); x += 2)
                covered += picture.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;
        // Every second pixel both ways is a quarter of them: 100 x 60 gives 50 x 30 = 1500
        // samples, and 6000 / 4.0 = 1500. The 4.0 also keeps the division from being a
        // whole-number one.
        const double share = covered / (picture.getWidth() * picture.getHeight() / 4.0);
        EXPECT_GT (share, 0.04);
        EXPECT_LT (share, 0.8);
        EXPECT_EQ (picture.getPixelAt (0, 0).getAlpha(), 0);
    }
    EXPECT_EQ (kinds.size(), 7u);
}
