/*
 * Draws one flying craft into an off-screen target and hands back its texture, with the part of
 * the view it covers and the part of the target it fills. The programs have to be linked first,
 * because the two loaders return at once without them; the loaders then fill the mesh slots and
 * the sprites that draw picks from by the pose's kind. For each frame draw gets a CraftFrame from
 * craftframing, sizes the shared target to it, and runs drawMesh or drawSprite. Everything here
 * needs the GL context to be current, release included.
 */
#include "sky/juce/CraftGl.h"

#include "sky/CraftKinds.h"
#include "sky/MeshData.h"
#include "sky/Nozzles.h"
#include "sky/PictureDecoding.h"
#include "sky/juce/GlObjects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lumeral::sky
{
using namespace juce::gl;
using namespace globjects;

namespace
{
// The numbers are the attribute slots uploadMesh fills; change them together. Slot 0 carries the
// position.
const std::vector<glprograms::AttributeBinding> craftAttributes { { "aNrm", 1 }, { "aUV", 2 }, { "aCol", 3 }, { "aKind", 4 } };

// Copies the bytes because a float inside a byte buffer need not be aligned for a direct read. The
// caller has to keep at + 4 within the buffer.
float floatAt (const std::vector<uint8_t>& bytes, std::size_t at) noexcept
{
    float v = 0.0f;
    std::memcpy (&v, bytes.data() + at, sizeof (v));
    return v;
}

// Strands count as thin only in these channels and only with a radius above zero. uploadMesh sorts
// their triangles with the glass.
bool isThinStrand (int channel, const MeshText& text) noexcept
{
    const bool strand = channel == 1 || channel == 2 || channel == 5 || channel == 6 || channel == 7;
    return strand && text.channels[static_cast<std::size_t> (channel)].radius > 0.0f;
}

// Steps of 64 let a slowly growing craft keep its target for many frames: 64 stays 64, 65 becomes
// 128.
int roundUp64 (int v) noexcept
{
    return (v + 63) / 64 * 64;
}

// RGBA bytes of a picture, premultiplied, top row first.
std::vector<uint8_t> premultipliedBytes (const juce::Image& picture)
{
    // Other JUCE formats have a different pixel layout, so the cast to PixelARGB below holds only
    // after this conversion.
    const auto image = picture.convertedToFormat (juce::Image::ARGB);
    std::vector<uint8_t> bytes (static_cast<std::size_t> (image.getWidth() * image.getHeight() * 4));
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);
    auto* out = bytes.data();
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x, out += 4)
        {
            // JUCE keeps ARGB images premultiplied already.
            const auto* p = reinterpret_cast<const juce::PixelARGB*> (bitmap.getPixelPointer (x, y));
            // Read channel by channel, because the order in a JUCE pixel is not the RGBA order
            // that uploadPicture declares to GL.
            out[0] = p->getRed();
            out[1] = p->getGreen();
            out[2] = p->getBlue();
            out[3] = p->getAlpha();
        }
    return bytes;
}

// Makes a mipmapped texture from width x height x 4 bytes, or returns 0 when GL gives no name. The
// first row of bytes becomes texture row 0, so a picture's top lies at v = 0. The texture binding
// of the active unit is left at 0.
GLuint uploadPicture (const std::vector<uint8_t>& rgba, int width, int height)
{
    GLuint texture = 0;
    glGenTextures (1, &texture);
    if (texture == 0)
        return 0;
    glBindTexture (GL_TEXTURE_2D, texture);
    glPixelStorei (GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D (GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The smaller levels are averages, which come out right at soft edges because the colours are
    // premultiplied: fully clear pixels add no colour.
    glGenerateMipmap (GL_TEXTURE_2D);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture (GL_TEXTURE_2D, 0);
    return texture;
}

void uniform (GLint at, const Rgb& c) { glUniform3f (at, c[0], c[1], c[2]); }

// glUniform writes to the program in use, so the program that u was looked up from has to be bound
// before this call.
void setPalette (const UniformLocations& u, const CraftGl::Look& look)
{
    uniform (u[SkyUniform::dawn], look.dawn);
    uniform (u[SkyUniform::skyRose], look.palette.skyRose);
    uniform (u[SkyUniform::skyDawn], look.palette.skyDawn);
    uniform (u[SkyUniform::sunGlow], look.palette.sunGlow);
}
} // namespace

// Drops the old programs before linking, so a failed build leaves none to draw with.
// replacePrograms called by itself keeps the old pair until both new ones have linked.
bool CraftGl::buildPrograms (const ShaderSources& s, std::string& log)
{
    glprograms::deleteProgram (craftProgram);
    glprograms::deleteProgram (spriteProgram);
    return replacePrograms (s, log);
}

// Links both programs before touching the members, so on failure the old pair and its uniform
// locations stay in use and the log tells why.
bool CraftGl::replacePrograms (const ShaderSources& s, std::string& log)
{
    const std::string version = ShaderSources::versionLine;
    // GLSL wants the version line ahead of all other code, so it leads both sources; the common
    // part comes before the code that builds on it.
    GLuint newCraft = glprograms::linkProgram (version + s.craftVertex, version + s.common + s.craft, log, craftAttributes);
    if (newCraft == 0)
        return false;
    GLuint newSprite = glprograms::linkProgram (version + s.spriteVertex, version + s.common + s.sprite, log);
    if (newSprite == 0)
    {
        // Nothing else holds the new craft program yet, so it would leak if only the sprite
        // program failed.
        glprograms::deleteProgram (newCraft);
        return false;
    }
    glprograms::deleteProgram (craftProgram);
    glprograms::deleteProgram (spriteProgram);
    craftProgram = newCraft;
    spriteProgram = newSprite;
    // Uniform locations belong to one linked program, so the old numbers mean nothing for the new
    // one.
    craftUniforms.lookUp (craftProgram);
    spriteUniforms.lookUp (spriteProgram);
    return true;
}

// Parses a mesh, orders its triangles so each draw pass is one run of indices, and uploads it.
// Returns its place in meshes, or -1 when the bytes do not parse, hold no whole triangle, or GL
// gives no objects. Meshes are only appended, so a returned place holds until release.
int CraftGl::uploadMesh (const std::vector<uint8_t>& meshBytes, const MeshText& text)
{
    const auto mesh = parseMesh (meshBytes);
    if (! mesh.ok || mesh.indexCount < 3)
        return -1;

    // Solid triangles first, then the glass and thin strands that pass 1 draws.
    const auto vertexKind = [&] (uint32_t v) { return mesh.vertices[v * meshVertex::size + meshVertex::kind]; };
    // The second float of the uv pair, 4 bytes in, carries the channel number.
    const auto vertexThin = [&] (uint32_t v)
    { return isThinStrand (meshChannelOf (floatAt (mesh.vertices, v * meshVertex::size + meshVertex::uv + 4)), text); };
    std::vector<uint32_t> solid, rest;
    bool translucent = false;
    // Stops at the first glass or thin vertex; one is enough for drawMesh to need its second pass
    // on this mesh.
    for (uint32_t v = 0; v < mesh.vertexCount && ! translucent; ++v)
        translucent = vertexKind (v) == static_cast<uint8_t> (MeshMaterial::glass) || vertexThin (v);
    // One or two indices left over at the end are dropped: with 8 indices t takes 0 and 3, and 6
    // fails the test.
    for (uint32_t t = 0; t + 2 < mesh.indexCount; t += 3)
    {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // A triangle is solid only when its three corners share one material that is not glass and
        // none lies on a thin strand. A triangle across two materials therefore goes to the rest.
        const bool isSolid = vertexKind (a) == vertexKind (b) && vertexKind (b) == vertexKind (c)
                             && vertexKind (a) != static_cast<uint8_t> (MeshMaterial::glass) && ! vertexThin (a) && ! vertexThin (b)
                             && ! vertexThin (c);
        auto& into = isSolid ? solid : rest;
        into.insert (into.end(), { a, b, c });
    }

    GpuMesh gpu;
    // Both counts have to be taken here, before the rest is appended to solid further down.
    gpu.indexCount = static_cast<int> (solid.size() + rest.size());
    gpu.solidCount = static_cast<int> (solid.size());
    gpu.min = mesh.boundsMin;
    gpu.max = mesh.boundsMax;
    gpu.translucent = translucent;
    for (std::size_t c = 0; c < text.channels.size(); ++c)
    {
        const auto& ch = text.channels[c];
        const float a[4] = { ch.amp, ch.period, ch.wave, ch.extra }, b[4] = { ch.gulp, ch.radius, 0.0f, 0.0f };
        // Channel c fills the four floats from c x 4, so channel 3 takes 12 to 15. drawMesh sends
        // each array as 8 vectors of four.
        std::copy (a, a + 4, gpu.chanA.begin() + static_cast<std::ptrdiff_t> (c * 4));
        std::copy (b, b + 4, gpu.chanB.begin() + static_cast<std::ptrdiff_t> (c * 4));
    }
    // One index buffer serves both passes: the solid run lies first and the rest starts at
    // solidCount.
    solid.insert (solid.end(), rest.begin(), rest.end());

    glGenVertexArrays (1, &gpu.vertexArray);
    glGenBuffers (1, &gpu.vertexBuffer);
    glGenBuffers (1, &gpu.indexBuffer);
    if (gpu.vertexArray == 0 || gpu.vertexBuffer == 0 || gpu.indexBuffer == 0)
        return -1;
    glBindVertexArray (gpu.vertexArray);
    glBindBuffer (GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData (GL_ARRAY_BUFFER, static_cast<GLsizeiptr> (mesh.vertices.size()), mesh.vertices.data(), GL_STATIC_DRAW);
    // This binding is stored in the vertex array, which is why the vertex array has to be bound
    // before it and is unbound first at the end.
    glBindBuffer (GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData (GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr> (solid.size() * sizeof (uint32_t)), solid.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei> (meshVertex::size);
    const auto offset = [] (std::size_t at) { return reinterpret_cast<const void*> (at); };
    glEnableVertexAttribArray (0);
    glVertexAttribPointer (0, 3, GL_FLOAT, GL_FALSE, stride, offset (meshVertex::position));
    glEnableVertexAttribArray (1);
    glVertexAttribPointer (1, 3, GL_FLOAT, GL_FALSE, stride, offset (meshVertex::normal));
    glEnableVertexAttribArray (2);
    glVertexAttribPointer (2, 2, GL_FLOAT, GL_FALSE, stride, offset (meshVertex::uv));
    glEnableVertexAttribArray (3);
    // Colour bytes are scaled to 0..1, so 255 arrives as 1.0, while the kind below is passed
    // unscaled, so a byte of 3 arrives as 3.0.
    glVertexAttribPointer (3, 3, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset (meshVertex::colour));
    glEnableVertexAttribArray (4);
    glVertexAttribPointer (4, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride, offset (meshVertex::kind));
    glBindVertexArray (0);
    glBindBuffer (GL_ARRAY_BUFFER, 0);

    meshes.push_back (gpu);
    return static_cast<int> (meshes.size()) - 1;
}

// Fills the slot of each mesh kind from its ".txt" and ".mesh" files, then adds its turning parts.
// A kind whose body fails gets a slot mesh of -1, which available and draw take as absent, and its
// turning parts are not read.
void CraftGl::loadMeshes (const Loader& loader)
{
    if (! loader || ! hasPrograms())
        return;
    for (int k = 0; k < craftKindCount; ++k)
    {
        const auto& kind = craftKindTable[static_cast<std::size_t> (k)];
        if (! kind.mesh)
            continue;
        auto& slot = slots[static_cast<std::size_t> (k)];
        const std::string stem = kind.stem;
        const auto text = parseMeshText (loader (stem + ".txt"));
        // The text comes first because its channel radii decide which triangles count as thin
        // strands.
        slot.mesh = uploadMesh (loader (stem + ".mesh"), text);
        if (slot.mesh < 0)
            continue;
        const auto& gpu = meshes[static_cast<std::size_t> (slot.mesh)];
        slot.bounds = { gpu.min, gpu.max, craftframing::reachOf (text) };

        for (const auto& spin : text.spins)
        {
            const auto dot = spin.file.find_last_of ('.');
            // The part's text sits beside its mesh: "a.mesh" leads to "a.txt", and a name without
            // a dot just gets ".txt" added.
            const auto spinText = parseMeshText (loader ((dot == std::string::npos ? spin.file : spin.file.substr (0, dot)) + ".txt"));
            const int mesh = uploadMesh (loader (spin.file), spinText);
            // A part that fails to load is left out and the craft is still drawn without it.
            if (mesh >= 0)
                slot.spins.push_back ({ mesh, { spin.x, spin.y, spin.z }, { spin.ax, spin.ay, spin.az }, spin.turnsPerSecond });
        }
    }
}

// Loads the hull and glow pictures of the picture kinds, with their nozzles. A null side marks a
// variant that has no pictures, so only the last row has a second variant. A hull that does not
// decode leaves its sprite as it was.
void CraftGl::loadPictureCraft (const Loader& loader)
{
    if (! loader || ! hasPrograms())
        return;
    struct Row { int kind; const char* finish; const char* sides[2][2]; };
    static constexpr Row rows[] = {
        { 4, "black", { { "l", "r" }, { nullptr, nullptr } } },
        { 5, "black", { { "l", "r" }, { nullptr, nullptr } } },
        { 6, "alu", { { "l", "r" }, { "pl", "pr" } } },
    };
    const auto nozzleBytes = loader ("nozzles.txt");
    // Only a view of the bytes, so nozzleBytes has to live until the loops are done.
    const std::string_view nozzleText (reinterpret_cast<const char*> (nozzleBytes.data()), nozzleBytes.size());

    for (const auto& row : rows)
        for (int variant = 0; variant < 2; ++variant)
            for (int s = 0; s < 2; ++s)
            {
                const char* side = row.sides[variant][s];
                if (side == nullptr)
                    continue;
                const std::string name = craftKindTable[static_cast<std::size_t> (row.kind)].name;
                // The glow picture and the nozzle entry go by this key, which leaves out the
                // finish that the hull's file name has.
                const std::string key = name + "_" + side + "_400";
                const auto hullBytes = loader (name + "_" + row.finish + "_" + side + "_400.webp");
                const auto hull = decodePicture (hullBytes.data(), hullBytes.size());
                if (! hull.isValid() || hull.getWidth() <= 0 || hull.getHeight() <= 0)
                    continue;
                const auto glowBytes = loader (key + "_glow.webp");
                const auto glow = decodePicture (glowBytes.data(), glowBytes.size());

                // Four places per kind, two variants of two sides: kind 6, variant 1, side 1 is 24
                // + 2 + 1 = 27. draw and available count the same way.
                auto& sprite = sprites[static_cast<std::size_t> (4 * row.kind + 2 * variant + s)];
                // The old textures go first, so loading again does not leave them behind on the
                // GPU.
                deleteTexture (sprite.hull);
                deleteTexture (sprite.glow);
                sprite.width = hull.getWidth();
                sprite.height = hull.getHeight();
                const auto nozzles = readNozzles (nozzleText, key, s == 0);
                sprite.nozzles.clear();
                for (const auto& n : nozzles.nozzles)
                    sprite.nozzles.push_back ({ n.x, n.y, n.radius });
                sprite.dirX = nozzles.dirX;
                sprite.dirY = nozzles.dirY;
                sprite.hull = uploadPicture (premultipliedBytes (hull), sprite.width, sprite.height);
                const bool glowFits = glow.isValid() && glow.getWidth() == sprite.width && glow.getHeight() == sprite.height;
                // A glow that is missing or of another size becomes a clear picture of the hull's
                // size, so drawSprite can bind both textures without a special case.
                sprite.glow = uploadPicture (glowFits ? premultipliedBytes (glow)
                                                      : std::vector<uint8_t> (static_cast<std::size_t> (sprite.width * sprite.height * 4), 0),
                                             sprite.width, sprite.height);
            }
}

// A picture kind counts as available with any one of its four hulls, so draw can still return
// false for a side or variant that did not load.
bool CraftGl::available (int kind) const noexcept
{
    if (kind < 0 || kind >= craftKindCount)
        return false;
    if (craftKindTable[static_cast<std::size_t> (kind)].mesh)
        return slots[static_cast<std::size_t> (kind)].mesh >= 0;
    for (int i = 0; i < 4; ++i)
        if (sprites[static_cast<std::size_t> (4 * kind + i)].hull != 0)
            return true;
    return false;
}

// Makes sure the target holds at least width x height pixels. One that is big enough is reused as
// it stands; otherwise it is rebuilt, with two samples per pixel where GL offers them. On failure
// everything is released and false is returned.
bool CraftGl::sizeTarget (int width, int height, bool floatTargets)
{
    if (target.resolveFrameBuffer != 0 && target.width >= width && target.height >= height)
        return true;
    // Worked out before releaseTarget sets the old size to zero. Neither side shrinks here: a 256
    // x 128 target asked for 100 x 150 becomes 256 x 192.
    const int w = std::max (target.width, roundUp64 (width)), h = std::max (target.height, roundUp64 (height));
    releaseTarget();

    // Remembered because building the target binds other framebuffers, and the caller's need not
    // be number 0.
    const GLuint before = boundFrameBuffer();
    const GLenum format = floatTargets ? static_cast<GLenum> (GL_RGBA16F) : static_cast<GLenum> (GL_RGBA8);
    glGenTextures (1, &target.texture);
    glBindTexture (GL_TEXTURE_2D, target.texture);
    if (floatTargets)
        glTexImage2D (GL_TEXTURE_2D, 0, GL_RGBA16F, w, h, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    else
        glTexImage2D (GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture (GL_TEXTURE_2D, 0);
    // This framebuffer wraps the texture that draw hands out; the multisampled picture is later
    // resolved into it.
    glGenFramebuffers (1, &target.resolveFrameBuffer);
    glBindFramebuffer (GL_FRAMEBUFFER, target.resolveFrameBuffer);
    glFramebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    bool complete = glCheckFramebufferStatus (GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    GLint maxSamples = 0;
    glGetIntegerv (GL_MAX_SAMPLES, &maxSamples);
    // Two samples smooth the craft's edges. If the multisampled buffers turn out incomplete they
    // are deleted and the plain path below takes over.
    if (complete && maxSamples >= 2)
    {
        glGenFramebuffers (1, &target.multisampleFrameBuffer);
        glBindFramebuffer (GL_FRAMEBUFFER, target.multisampleFrameBuffer);
        glGenRenderbuffers (1, &target.multisampleColour);
        glBindRenderbuffer (GL_RENDERBUFFER, target.multisampleColour);
        glRenderbufferStorageMultisample (GL_RENDERBUFFER, 2, format, w, h);
        glFramebufferRenderbuffer (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.multisampleColour);
        glGenRenderbuffers (1, &target.multisampleDepth);
        glBindRenderbuffer (GL_RENDERBUFFER, target.multisampleDepth);
        glRenderbufferStorageMultisample (GL_RENDERBUFFER, 2, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer (GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.multisampleDepth);
        if (glCheckFramebufferStatus (GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        {
            deleteFrameBuffer (target.multisampleFrameBuffer);
            deleteRenderbuffer (target.multisampleColour);
            deleteRenderbuffer (target.multisampleDepth);
        }
    }
    // Without multisampling the resolve framebuffer is the only one left, so it needs its own
    // depth buffer for drawMesh's depth test.
    if (complete && target.multisampleFrameBuffer == 0)
    {
        glBindFramebuffer (GL_FRAMEBUFFER, target.resolveFrameBuffer);
        glGenRenderbuffers (1, &target.depth);
        glBindRenderbuffer (GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage (GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer (GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
        complete = glCheckFramebufferStatus (GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer (GL_RENDERBUFFER, 0);
    glBindFramebuffer (GL_FRAMEBUFFER, before);
    if (! complete)
    {
        releaseTarget();
        return false;
    }
    // The size is set only once the target is complete, because the reuse test at the top relies
    // on it.
    target.width = w;
    target.height = h;
    return true;
}

// Draws the craft's body and its turning parts in two passes, into the framebuffer and viewport
// draw has set. It leaves depth testing off and depth writing on.
void CraftGl::drawMesh (const Slot& slot, const CraftPose& pose, const CraftFrame& frame, const Look& look, int width, int height)
{
    const auto& u = craftUniforms;
    const float a = static_cast<float> (width) / static_cast<float> (height);
    const float rw = static_cast<float> (frame.width), rh = static_cast<float> (frame.height);
    glEnable (GL_DEPTH_TEST);
    glDepthFunc (GL_LEQUAL);
    glUseProgram (craftProgram);
    // The tangents of half the view's width and height, the same a / 4 and 1 / 4 that
    // craftframing::mesh places the craft with.
    glUniform2f (u[SkyUniform::tan], a / 4.0f, 0.25f);
    // Scale and shift that take whole-view coordinates to the rectangle's own -1..1. In a view 800
    // wide with x0 = 100 and a width of 200 they are 4 and 2: pixel 100 lies at -0.75 and lands on
    // -1, pixel 300 at -0.25 and lands on 1.
    glUniform4f (u[SkyUniform::window], static_cast<float> (width) / rw, static_cast<float> (height) / rh,
                 (static_cast<float> (width - 2 * frame.x0) - rw) / rw, (static_cast<float> (height - 2 * frame.y0) - rh) / rh);
    glUniform2f (u[SkyUniform::nf], frame.nearZ, frame.farZ);
    // Wrapped in double before the cast, since a float loses fine steps of time as the clock
    // grows.
    glUniform1f (u[SkyUniform::time], static_cast<float> (std::fmod (pose.clock, 3600.0)));
    // The height of one pixel at distance 1: the view is 0.5 high there, so 1000 rows give 0.0005.
    glUniform1f (u[SkyUniform::pix], 0.5f / static_cast<float> (height));
    // Points from the craft toward a spot at 0.3, 0.1 of the view and farther away than the craft.
    // The fixed depth of -1.2 keeps the length above zero, so the division holds.
    const float sx = (0.3f - pose.x) * a, sy = 0.1f - pose.y, sz = -1.2f, sl = std::sqrt (sx * sx + sy * sy + sz * sz);
    glUniform3f (u[SkyUniform::sunDir], sx / sl, sy / sl, sz / sl);
    glUniform2f (u[SkyUniform::row], static_cast<float> (frame.y0), static_cast<float> (height));
    setPalette (u, look);

    struct Part { const GpuMesh* mesh; Mat3 m; Vec3 t; };
    // Room for the body and eight turning parts; the loop below stops when it is full.
    std::array<Part, 9> parts {};
    std::size_t partCount = 0;
    parts[partCount++] = { &meshes[static_cast<std::size_t> (slot.mesh)], frame.orientation, frame.translation };
    for (const auto& spin : slot.spins)
    {
        if (partCount == parts.size())
            break;
        // Only the fraction of a turn is kept, again in double: 2.5 turns a second at clock 10.1
        // is 25.25, so 0.25 of a turn.
        const float turns = static_cast<float> (std::fmod (static_cast<double> (spin.turnsPerSecond) * pose.clock, 1.0));
        const Mat3 spinR = rotationTo (6.2831853f * turns, spin.axis);
        const Vec3 at = applyMat3 (frame.orientation, spin.position);
        // The part turns about its own origin first and then with the craft, while its fixing
        // point is carried along by the craft's orientation.
        parts[partCount++] = { &meshes[static_cast<std::size_t> (spin.mesh)], multiplyMat3 (frame.orientation, spinR),
                               { at[0] + frame.translation[0], at[1] + frame.translation[1], at[2] + frame.translation[2] } };
    }

    // The first pass draws every triangle and writes depth. The second draws only the rest, tested
    // against that depth, and the pass number goes to the shader in the last value of look.
    for (int pass = 0; pass < 2; ++pass)
    {
        glUniform4f (u[SkyUniform::look], look.tone, pose.haze, pose.fade, static_cast<float> (pass));
        for (std::size_t i = 0; i < partCount; ++i)
        {
            const auto& p = parts[i];
            if (pass == 1 && ! p.mesh->translucent)
                continue;
            glUniformMatrix3fv (u[SkyUniform::m], 1, GL_FALSE, p.m.data());
            glUniform3f (u[SkyUniform::t], p.t[0], p.t[1], p.t[2]);
            glUniform4fv (u[SkyUniform::chanA], 8, p.mesh->chanA.data());
            glUniform4fv (u[SkyUniform::chanB], 8, p.mesh->chanB.data());
            glBindVertexArray (p.mesh->vertexArray);
            const int first = pass == 0 ? 0 : p.mesh->solidCount;
            // With 900 indices of which 600 are solid, pass 0 draws all 900 and pass 1 the last
            // 300, starting at byte 2400.
            const int count = pass == 0 ? p.mesh->indexCount : p.mesh->indexCount - p.mesh->solidCount;
            if (count > 0)
                glDrawElements (GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*> (static_cast<std::size_t> (first) * sizeof (uint32_t)));
        }
        if (pass == 0)
            glDepthMask (GL_FALSE);   // glass and far strands neither hide nor are hidden by each other
    }
    glDepthMask (GL_TRUE);
    glDisable (GL_DEPTH_TEST);
}

// Draws the padded, turned picture quad as a strip of four vertices, using the caller's vertex
// array. The hull goes on texture unit 0 and the glow on unit 1.
void CraftGl::drawSprite (const Sprite& sprite, const CraftPose& pose, const CraftFrame& frame, const Look& look, int height,
                          GLuint vertexArray)
{
    const auto& u = spriteUniforms;
    glUseProgram (spriteProgram);
    glBindVertexArray (vertexArray);
    glActiveTexture (GL_TEXTURE0);
    glBindTexture (GL_TEXTURE_2D, sprite.hull);
    glActiveTexture (GL_TEXTURE1);
    glBindTexture (GL_TEXTURE_2D, sprite.glow);
    glUniform1i (u[SkyUniform::hull], 0);
    glUniform1i (u[SkyUniform::glow], 1);
    // The viewport starts at the rectangle's corner, so the centre is made relative to that
    // corner.
    glUniform4f (u[SkyUniform::quad], frame.centreX - static_cast<float> (frame.x0), frame.centreY - static_cast<float> (frame.y0),
                 frame.halfWidth, frame.halfHeight);
    glUniform2f (u[SkyUniform::turn], std::cos (frame.turn), std::sin (frame.turn));
    glUniform2f (u[SkyUniform::pad], craftframing::padX, craftframing::padY);
    glUniform2f (u[SkyUniform::target], static_cast<float> (frame.width), static_cast<float> (frame.height));
    glUniform4f (u[SkyUniform::look], look.tone, pose.haze, pose.flight.far ? pose.fade * 0.85f : pose.fade,
                 static_cast<float> (std::fmod (pose.clock, 3600.0)));
    glUniform2f (u[SkyUniform::row], static_cast<float> (frame.y0), static_cast<float> (height));
    glUniform2f (u[SkyUniform::px], static_cast<float> (sprite.width), static_cast<float> (sprite.height));
    // Up to four nozzles are passed on. The 1 in the fourth value marks a place in use; the others
    // stay all zero.
    std::array<float, 16> nozzles {};
    for (std::size_t i = 0; i < std::min<std::size_t> (4, sprite.nozzles.size()); ++i)
    {
        nozzles[i * 4 + 0] = sprite.nozzles[i][0];
        nozzles[i * 4 + 1] = sprite.nozzles[i][1];
        nozzles[i * 4 + 2] = sprite.nozzles[i][2];
        nozzles[i * 4 + 3] = 1.0f;
    }
    glUniform4fv (u[SkyUniform::noz], 4, nozzles.data());
    glUniform2f (u[SkyUniform::nozDir], sprite.dirX, sprite.dirY);
    setPalette (u, look);
    glDrawArrays (GL_TRIANGLE_STRIP, 0, 4);
    // Unit 1 is cleared first, then unit 0, so the caller gets unit 0 back as the active one.
    glBindTexture (GL_TEXTURE_2D, 0);
    glActiveTexture (GL_TEXTURE0);
    glBindTexture (GL_TEXTURE_2D, 0);
}

// Draws the craft of this pose and fills drawn, or returns false with drawn empty when there is
// nothing to show. A craft that is not flying also gives up the target's memory; the checks that
// follow leave it in place.
bool CraftGl::draw (const CraftPose& pose, const Look& look, int width, int height, GLuint vertexArray, Drawn& drawn)
{
    drawn = {};
    if (! pose.flying)
    {
        releaseTarget();
        return false;
    }
    // Written as "not above zero" so that a fade that is not a number stops here too.
    if (! hasPrograms() || ! (pose.fade > 0.0f) || width <= 0 || height <= 0)
        return false;

    const int kind = std::clamp (pose.flight.kind, 0, craftKindCount - 1);
    const bool isMesh = craftKindTable[static_cast<std::size_t> (kind)].mesh;
    const Slot& slot = slots[static_cast<std::size_t> (kind)];
    const Sprite* sprite = nullptr;
    CraftFrame frame;
    if (isMesh)
    {
        if (slot.mesh < 0)
            return false;
        frame = craftframing::mesh (pose, slot.bounds, width, height);
    }
    else
    {
        const int variant = std::clamp (pose.flight.variant, 0, 1), side = pose.flight.side ? 1 : 0;
        sprite = &sprites[static_cast<std::size_t> (4 * kind + 2 * variant + side)];
        if (sprite->hull == 0)
            return false;
        frame = craftframing::sprite (pose, static_cast<float> (sprite->width), static_cast<float> (sprite->height), width, height);
    }

    // A target far too big for this craft shrinks.
    if (target.resolveFrameBuffer != 0 && 2 * frame.targetWidth * frame.height < target.width * target.height)
        releaseTarget();
    // Asks for targetWidth and not the clipped width, so a craft sliding in over the edge does not
    // force a bigger target every few frames.
    if (! frame.visible() || ! sizeTarget (frame.targetWidth, frame.height, look.floatTargets))
        return false;

    const GLuint before = boundFrameBuffer();
    glBindFramebuffer (GL_FRAMEBUFFER, target.drawFrameBuffer());
    // Only the target's lower left corner is used. The viewport is not put back afterwards, so the
    // caller has to set its own before drawing on.
    glViewport (0, 0, frame.width, frame.height);
    glClearColor (0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth (1.0);
    // glClear leaves the depth buffer alone while depth writing is off, so it has to be switched
    // on first.
    glDepthMask (GL_TRUE);
    glClear (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable (GL_BLEND);
    // Blending for premultiplied colours, which fits the uploaded pictures and the clear, all-zero
    // background.
    glBlendFunc (GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    if (isMesh)
        drawMesh (slot, pose, frame, look, width, height);
    else
        drawSprite (*sprite, pose, frame, look, height, vertexArray);

    glDisable (GL_BLEND);
    glBindVertexArray (0);
    // A multisampled buffer cannot be read as an ordinary texture, so its samples are merged into
    // the resolve texture. Both rectangles are the same size, as such a copy requires.
    if (target.multisampleFrameBuffer != 0)
    {
        glBindFramebuffer (GL_READ_FRAMEBUFFER, target.multisampleFrameBuffer);
        glBindFramebuffer (GL_DRAW_FRAMEBUFFER, target.resolveFrameBuffer);
        glBlitFramebuffer (0, 0, frame.width, frame.height, 0, 0, frame.width, frame.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer (GL_FRAMEBUFFER, before);

    const float w = static_cast<float> (width), h = static_cast<float> (height);
    drawn.rectangle = { static_cast<float> (frame.x0) / w, static_cast<float> (frame.y0) / h, static_cast<float> (frame.width) / w,
                        static_cast<float> (frame.height) / h };
    // The target is usually larger than the rectangle: 102 pixels used out of 192 give 0.53125.
    drawn.uv = { static_cast<float> (frame.width) / static_cast<float> (target.width),
                 static_cast<float> (frame.height) / static_cast<float> (target.height) };
    // The target keeps ownership of the texture. The next draw may replace it, so it is good only
    // until then or until a release.
    drawn.texture = target.texture;
    return true;
}

// With the size back at zero, the next sizeTarget starts from what is asked and not from the old
// size, which is how the target gets smaller.
void CraftGl::releaseTarget()
{
    deleteFrameBuffer (target.resolveFrameBuffer);
    deleteTexture (target.texture);
    deleteRenderbuffer (target.depth);
    deleteFrameBuffer (target.multisampleFrameBuffer);
    deleteRenderbuffer (target.multisampleColour);
    deleteRenderbuffer (target.multisampleDepth);
    target.width = target.height = 0;
}

// Gives back all GL objects and empties the tables, after which programs, meshes and pictures have
// to be loaded anew before draw shows anything.
void CraftGl::release()
{
    releaseTarget();
    for (auto& m : meshes)
    {
        if (m.vertexArray != 0)
            glDeleteVertexArrays (1, &m.vertexArray);
        if (m.vertexBuffer != 0)
            glDeleteBuffers (1, &m.vertexBuffer);
        if (m.indexBuffer != 0)
            glDeleteBuffers (1, &m.indexBuffer);
    }
    meshes.clear();
    // Slots hold places in meshes, so they have to be reset along with it.
    slots = {};
    for (auto& s : sprites)
    {
        deleteTexture (s.hull);
        deleteTexture (s.glow);
        s = {};
    }
    glprograms::deleteProgram (craftProgram);
    glprograms::deleteProgram (spriteProgram);
    craftUniforms.lookUp (0);
    spriteUniforms.lookUp (0);
}

} // namespace lumeral::sky
