#pragma once

#include "sky/CraftPose.h"
#include "sky/MeshText.h"
#include "sky/juce/CraftFraming.h"
#include "sky/juce/GlPrograms.h"
#include "sky/juce/ShaderSources.h"
#include "sky/juce/SkyScene.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace lumeral::sky
{

/** The crossing craft on GL: the meshes and sprite pictures loaded from the embedded data, the
    two craft programs, and the pass that draws the flying craft into a target of its own, sized
    to its rectangle on screen, for the composite to lay under the clouds. GL thread only. */
class CraftGl
{
public:
    using Loader = std::function<std::vector<uint8_t> (const std::string& fileName)>;

    /** Builds the mesh and sprite programs; both or neither. False with the log set. */
    bool buildPrograms (const ShaderSources& sources, std::string& log);
    /** Builds new programs from other texts and uses them only when both link. */
    bool replacePrograms (const ShaderSources& sources, std::string& log);
    bool hasPrograms() const noexcept { return craftProgram != 0 && spriteProgram != 0; }

    /** Loads and uploads every mesh kind's mesh, text and spin parts (needs the programs). */
    void loadMeshes (const Loader& loader);
    /** Loads the sprite kinds' hulls, glows and exhausts (needs the programs). */
    void loadPictureCraft (const Loader& loader);
    /** Whether the kind can be drawn: a mesh kind with its mesh, a sprite kind with any picture. */
    bool available (int kind) const noexcept;

    /** What the world lends the craft's look. */
    struct Look
    {
        float tone = 0.687f;
        Rgb dawn {};                 // display colour
        scene::Palette palette {};
        bool floatTargets = true;    // RGBA16F for the target; else RGBA8
    };

    /** Where the drawn craft lies, for the composite. */
    struct Drawn
    {
        std::array<float, 4> rectangle {};   // x, y, width, height as fractions of the view; width 0: none
        std::array<float, 2> uv {};          // the part of the texture the rectangle fills
        GLuint texture = 0;
    };

    /** Draws the craft of the pose into the craft target for a view of width x height pixels.
        True with `drawn` set when a craft was drawn. The sprite quad uses `vertexArray` (any
        vertex array with attribute 0 enabled). Leaves blending and depth testing off and the
        frame buffer bound on entry bound. */
    bool draw (const CraftPose& pose, const Look& look, int width, int height, GLuint vertexArray, Drawn& drawn);

    /** The target alone (the craft flies no more); the meshes and pictures stay. */
    void releaseTarget();
    /** Everything. Safe to call twice. */
    void release();

    // For tests.
    bool hasTarget() const noexcept { return target.resolveFrameBuffer != 0; }
    int targetWidth() const noexcept { return target.width; }
    int targetHeight() const noexcept { return target.height; }
    std::size_t meshCount() const noexcept { return meshes.size(); }
    bool hasSprite (int kind, int variant, int side) const noexcept
    {
        const int i = 4 * kind + 2 * variant + side;
        return i >= 0 && i < static_cast<int> (sprites.size()) && sprites[static_cast<std::size_t> (i)].hull != 0;
    }

private:
    struct GpuMesh
    {
        GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0, solidCount = 0;
        Vec3 min {}, max {};
        std::array<float, 32> chanA {}, chanB {};
        bool translucent = false;
    };
    struct SpinMesh
    {
        int mesh = -1;
        Vec3 position {}, axis {};
        float turnsPerSecond = 0.0f;
    };
    struct Slot
    {
        int mesh = -1;
        std::vector<SpinMesh> spins;
        MeshBounds bounds;
    };
    struct Sprite
    {
        GLuint hull = 0, glow = 0;
        int width = 0, height = 0;
        std::vector<std::array<float, 3>> nozzles;
        float dirX = 1.0f, dirY = 0.0f;
    };
    struct Target
    {
        GLuint resolveFrameBuffer = 0, texture = 0, depth = 0;
        GLuint multisampleFrameBuffer = 0, multisampleColour = 0, multisampleDepth = 0;
        int width = 0, height = 0;
        GLuint drawFrameBuffer() const noexcept { return multisampleFrameBuffer != 0 ? multisampleFrameBuffer : resolveFrameBuffer; }
    };

    int uploadMesh (const std::vector<uint8_t>& meshBytes, const MeshText& text);
    bool sizeTarget (int width, int height, bool floatTargets);
    void drawMesh (const Slot& slot, const CraftPose& pose, const CraftFrame& frame, const Look& look, int width, int height);
    void drawSprite (const Sprite& sprite, const CraftPose& pose, const CraftFrame& frame, const Look& look, int height, GLuint vertexArray);

    GLuint craftProgram = 0, spriteProgram = 0;
    UniformLocations craftUniforms, spriteUniforms;
    std::vector<GpuMesh> meshes;
    std::array<Slot, 7> slots;
    std::array<Sprite, 28> sprites;
    Target target;
};

} // namespace lumeral::sky
