// The mesh readers over good and hostile bytes: "CBMESH1" files and mesh texts.
#include "sky/MeshData.h"
#include "sky/MeshText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace lumeral::sky;

namespace
{
void putU32 (std::vector<uint8_t>& b, std::size_t at, uint32_t v)
{
    // The low byte goes first whatever the machine's own order. The buffer must already reach four
    // bytes past the offset, as nothing here makes it grow.
    for (int i = 0; i < 4; ++i)
        b[at + (std::size_t) i] = (uint8_t) (v >> (8 * i));
}

void putF32 (std::vector<uint8_t>& b, std::size_t at, float v)
{
    uint32_t bits;
    // Copying the bits keeps the exact float and avoids reading it through a pointer of another
    // type.
    std::memcpy (&bits, &v, 4);
    putU32 (b, at, bits);
}

/** A mesh of `vertices` points on a line (x = 0, 1, 2 ...) and the given indices. */
std::vector<uint8_t> meshBytes (uint32_t vertices, std::vector<uint32_t> indices, uint32_t claimedIndices = ~0u)
{
    // A claimed count changes only the header; the bytes stored still follow the real indices,
    // which is how a lying file is made.
    const uint32_t indexCount = claimedIndices == ~0u ? (uint32_t) indices.size() : claimedIndices;
    // A 16-byte header, 40 bytes a vertex and 4 an index: three vertices and three indices make 16
    // + 120 + 12 = 148. Fields not written below stay zero.
    std::vector<uint8_t> b (16 + 40 * (std::size_t) vertices + 4 * indices.size(), 0);
    // Eight bytes take in the text's closing zero, which fills the header up to the vertex count
    // at offset 8.
    std::memcpy (b.data(), "CBMESH1", 8);
    putU32 (b, 8, vertices);
    putU32 (b, 12, indexCount);
    for (uint32_t v = 0; v < vertices; ++v)
    {
        const std::size_t at = 16 + 40 * (std::size_t) v;
        putF32 (b, at + 0, (float) v);
        putF32 (b, at + 4, -2.0f * (float) v);
        putF32 (b, at + 8, 0.5f);
        putF32 (b, at + 24, 0.25f);    // u
        putF32 (b, at + 28, 3.4f);     // v: channel 3, phase 0.4
        b[at + 32] = 200;
        b[at + 35] = 2;                // glass
    }
    for (std::size_t i = 0; i < indices.size(); ++i)
        putU32 (b, 16 + 40 * (std::size_t) vertices + 4 * i, indices[i]);
    return b;
}

MeshText textOf (const std::string& s)
{
    // Callers pass temporaries that are gone before the result is read, so what MeshText keeps
    // must not point into this string.
    return parseMeshText (std::string_view (s));
}
} // namespace

TEST (MeshReader, ReadsCountsBoundsVerticesAndIndices)
{
    const auto bytes = meshBytes (3, { 0, 1, 2, 2, 1, 0 });
    const MeshData mesh = parseMesh (bytes);
    ASSERT_TRUE (mesh.ok);
    EXPECT_EQ (mesh.vertexCount, 3u);
    EXPECT_EQ (mesh.indexCount, 6u);
    // The lowest y belongs to the last vertex, -2 x 2 = -4, so the bounds must be taken for each
    // axis and not from the first and last vertices.
    EXPECT_EQ (mesh.boundsMin, (std::array<float, 3> { 0.0f, -4.0f, 0.5f }));
    EXPECT_EQ (mesh.boundsMax, (std::array<float, 3> { 2.0f, 0.0f, 0.5f }));
    EXPECT_EQ (mesh.indices, (std::vector<uint32_t> { 0, 1, 2, 2, 1, 0 }));
    ASSERT_EQ (mesh.vertices.size(), 120u);
    // The vertices are kept byte for byte as they stand in the file, with no repacking.
    EXPECT_EQ (std::memcmp (mesh.vertices.data(), bytes.data() + 16, 120), 0);

    float u, v;
    // The second vertex begins at byte 40. Its floats are copied out because the vertices are held
    // as plain bytes.
    std::memcpy (&u, mesh.vertices.data() + 40 + meshVertex::uv, 4);
    std::memcpy (&v, mesh.vertices.data() + 40 + meshVertex::uv + 4, 4);
    EXPECT_EQ (u, 0.25f);
    EXPECT_EQ (meshChannelOf (v), 3);
    EXPECT_EQ (mesh.vertices[40 + meshVertex::kind], (uint8_t) MeshMaterial::glass);
}

TEST (MeshReader, RefusesHostileBytes)
{
    const auto good = meshBytes (3, { 0, 1, 2 });
    struct Case { const char* what; std::vector<uint8_t> bytes; bool ok; };
    std::vector<Case> cases;
    cases.push_back ({ "exact size", good, true });
    auto longer = good;
    // Bytes after the last index are allowed: the size must be at least what the header asks for,
    // not equal to it.
    longer.push_back (7);
    cases.push_back ({ "trailing bytes", longer, true });
    cases.push_back ({ "one byte short", std::vector<uint8_t> (good.begin(), good.end() - 1), false });
    cases.push_back ({ "header only", std::vector<uint8_t> (good.begin(), good.begin() + 16), false });
    cases.push_back ({ "fifteen bytes", std::vector<uint8_t> (good.begin(), good.begin() + 15), false });
    cases.push_back ({ "empty", {}, false });
    auto badDigit = good;
    badDigit[6] = '2';
    cases.push_back ({ "seventh byte not 1", badDigit, false });
    // Only the first seven bytes are compared, so the eighth may hold anything.
    auto eighth = good;
    eighth[7] = 'X';
    cases.push_back ({ "eighth byte free", eighth, true });
    // Three vertices allow the indices 0 to 2; 3 is the first one outside.
    cases.push_back ({ "index equal to the vertex count", meshBytes (3, { 0, 1, 3 }), false });
    cases.push_back ({ "huge index", meshBytes (3, { 0, 1, 0xffffffffu }), false });
    cases.push_back ({ "no vertices", meshBytes (0, {}), false });
    cases.push_back ({ "no vertices, an index", meshBytes (0, { 0 }), false });
    // The header asks for 16 + 120 + 16 = 152 bytes where 148 are stored.
    cases.push_back ({ "more indices claimed than stored", meshBytes (3, { 0, 1, 2 }, 4), false });
    auto overflowing = good;
    putU32 (overflowing, 8, 0xffffffffu);   // 40 x V overflows 32 bits
    cases.push_back ({ "vertex count overflowing 32 bits", overflowing, false });
    auto overflowingIndices = good;
    // With the wrapped value the file would seem to need 16 + 120 + 4 = 140 bytes and would pass
    // at 148, so the size has to be worked out in more than 32 bits.
    putU32 (overflowingIndices, 12, 0x40000001u);   // 4 x I wraps to 4 in 32 bits
    cases.push_back ({ "index count overflowing 32 bits", overflowingIndices, false });
    // Vertices without indices are a valid mesh, while a mesh without vertices is not.
    cases.push_back ({ "no triangles", meshBytes (2, {}), true });

    for (const auto& c : cases)
    {
        const MeshData mesh = parseMesh (c.bytes);
        EXPECT_EQ (mesh.ok, c.ok) << c.what;
        if (! c.ok)
        {
            // A refused file leaves nothing half read, so a caller that overlooks ok finds empty
            // lists and not unchecked indices.
            EXPECT_TRUE (mesh.vertices.empty()) << c.what;
            EXPECT_TRUE (mesh.indices.empty()) << c.what;
        }
    }
    EXPECT_FALSE (parseMesh (nullptr, 100).ok);
}

TEST (MeshReader, ChannelOfABendingCode)
{
    // The whole part of v is the channel, but a value just under a whole number counts as that
    // number: 1.9999 gives 2, so rounding in a file does not move a vertex to the channel before.
    // Values outside 0 to 7 and NaN give 0.
    const struct { float v; int channel; } cases[] = {
        { 0.0f, 0 }, { 0.5f, 0 }, { 1.0f, 1 }, { 1.9999f, 2 }, { 2.99995f, 3 }, { 7.5f, 7 },
        { 8.2f, 0 }, { -1.0f, 0 }, { std::numeric_limits<float>::quiet_NaN(), 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (meshChannelOf (c.v), c.channel) << c.v;
}

TEST (MeshTextReader, ReadsSpinPartsInOrderAndIgnoresShortOrOtherLines)
{
    const MeshText text = textOf ("# a craft\r\n"
                                  "front -y\r\n"
                                  "vertices 120\r\n"
                                  "spin a_prop.mesh 1 2 3 0 1 0 2.5\r\n"
                                  "spin short.mesh 1 2 3 0 1 0\r\n"
                                  "#spin commented.mesh 1 2 3 0 1 0 1\r\n"
                                  "spin b_prop.mesh -4.5 0 7 1 0 0 -1 extra words\r\n"
                                  "hard sphere 0 0 0 4\r\n"
                                  "spin c.mesh x 2 3 0 1 0 9e99\n");
    // A spin line needs a file and seven numbers. The one with six is dropped, words after the
    // seventh are ignored, and a # joined to the word makes it another word.
    ASSERT_EQ (text.spins.size(), 3u);
    EXPECT_EQ (text.spins[0].file, "a_prop.mesh");
    EXPECT_EQ (text.spins[0].z, 3.0f);
    EXPECT_EQ (text.spins[0].turnsPerSecond, 2.5f);
    EXPECT_EQ (text.spins[1].file, "b_prop.mesh");
    EXPECT_EQ (text.spins[1].x, -4.5f);
    EXPECT_EQ (text.spins[1].ax, 1.0f);
    EXPECT_EQ (text.spins[1].turnsPerSecond, -1.0f);
    EXPECT_EQ (text.spins[2].x, 0.0f) << "an unreadable number is 0";
    // A number too large for a float stays infinite in a spin line, unlike in a channel line,
    // where it gives the default.
    EXPECT_TRUE (std::isinf (text.spins[2].turnsPerSecond));
}

TEST (MeshTextReader, ChannelLines)
{
    struct Case { const char* line; int slot; MeshChannel expected; };
    // The expected values are amp, period, wave, extra, gulp and radius. A zero period or gulp
    // counts as unset and becomes 10 or 3, while a negative period stays. Extra takes bulge unless
    // that is 0, then lift. Of a key given twice the last counts, and slot 2.7 is cut to 2.
    const Case cases[] = {
        { "channel 1 hang amp 7.0 period 16.0 wave 0.5 radius 0.2", 1, { 7, 16, 0.5f, 0, 3, 0.2f } },
        { "channel 2 hose amp 3 period 9 bulge 0.6 gulp 4 radius 0.4", 2, { 3, 9, 0, 0.6f, 4, 0.4f } },
        { "channel 4 pulse amp 0.2 period 0 lift 3", 4, { 0.2f, 10, 0, 3, 3, 0 } },
        { "channel 4 pulse bulge 0 lift 2", 4, { 0, 10, 0, 2, 3, 0 } },
        { "channel 4 pulse bulge 1.5 lift 2", 4, { 0, 10, 0, 1.5f, 3, 0 } },
        { "channel 3 trail amp", 3, { 0, 10, 0, 0, 3, 0 } },
        { "channel 2.7 hose amp 1 gulp 0", 2, { 1, 10, 0, 0, 3, 0 } },
        { "channel 5 tendril amp 1 amp 2 period nan wave inf", 5, { 2, 10, 0, 0, 3, 0 } },
        { "channel 6 trail_line amp 1e60 period 1e60", 6, { 0, 10, 0, 0, 3, 0 } },
        { "channel 0 x period -2", 0, { 0, -2, 0, 0, 3, 0 } },
        { "channel 7 line radius 0.05 amp", 7, { 0, 10, 0, 0, 3, 0.05f } },
        { "channel 1 hang amp junk", 1, { 0, 10, 0, 0, 3, 0 } },
    };
    for (const auto& c : cases)
    {
        // The line put in front fills slot 1 first, so the cases for that slot show that a later
        // line replaces the whole slot: "amp junk" must give 0 and 10, not the 9 and 9 from
        // before.
        const MeshText text = textOf (std::string ("channel 1 hang amp 9 period 9\r\n") + c.line + "\r\n");
        const MeshChannel& got = text.channels[(std::size_t) c.slot];
        EXPECT_EQ (got.amp, c.expected.amp) << c.line;
        EXPECT_EQ (got.period, c.expected.period) << c.line;
        EXPECT_EQ (got.wave, c.expected.wave) << c.line;
        EXPECT_EQ (got.extra, c.expected.extra) << c.line;
        EXPECT_EQ (got.gulp, c.expected.gulp) << c.line;
        EXPECT_EQ (got.radius, c.expected.radius) << c.line;
    }
}

TEST (MeshTextReader, DroppedChannelLinesLeaveEverySlotAtItsDefaults)
{
    for (const char* line : { "channel 8 hang amp 1", "channel -1 hang amp 1", "channel nan x amp 1", "channel 1",
                              "channel", "channel inf hang amp 1", "channelx 1 hang amp 1" })
    {
        const MeshText text = textOf (std::string (line) + "\r\n");
        // Every slot is checked, not just one, so a bad number that was clamped to slot 0 or 7
        // would show up here.
        for (const auto& slot : text.channels)
        {
            EXPECT_EQ (slot.amp, 0.0f) << line;
            EXPECT_EQ (slot.period, 10.0f) << line;
            EXPECT_EQ (slot.gulp, 3.0f) << line;
            EXPECT_EQ (slot.extra, 0.0f) << line;
        }
        EXPECT_TRUE (text.spins.empty());
    }
}

TEST (MeshTextReader, HostileTextsReadNoFurtherThanTheirBytes)
{
    // Bytes with no end of line, stray zeros and non-text, taken from a larger buffer whose tail
    // would parse: the reader must stop at the slice's end.
    const std::string buffer = std::string ("channel 3 trail amp 2 period", 28) + " 5\r\nspin x 1 2 3 4 5 6 7\r\n";
    // The view ends right after the word "period". A reader running past it would find 5 as the
    // value, and then a complete spin line.
    const MeshText text = parseMeshText (std::string_view (buffer.data(), 28));
    EXPECT_EQ (text.channels[3].amp, 2.0f);
    EXPECT_EQ (text.channels[3].period, 10.0f);
    EXPECT_TRUE (text.spins.empty());

    // A zero byte ends the text: nothing after it is read.
    const char raw[] = "\xff\xfe\r\nchannel 2 a amp 1\r\n\0channel 1 a amp 1\r\r\n\t spin";
    // The array's size less its closing zero keeps the zero in the middle inside the view; a
    // length found by searching for a zero would already stop there, and the test would prove
    // nothing.
    const MeshText binary = parseMeshText (std::string_view (raw, sizeof raw - 1));
    // The non-text bytes spoil only their own line; the channel line after them is still read.
    EXPECT_EQ (binary.channels[2].amp, 1.0f);
    EXPECT_EQ (binary.channels[1].amp, 0.0f);
    EXPECT_TRUE (binary.spins.empty());
    // A default view has a null pointer and no length, and must read as an empty text.
    EXPECT_TRUE (parseMeshText (std::string_view()).spins.empty());
}
