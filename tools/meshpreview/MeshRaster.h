#pragma once

// A small CPU rasteriser for the craft meshes: an orthographic view, per-vertex lighting by a
// low sun behind the craft, glass blended over the solid parts, supersampled edges, and the
// bending channels applied at a chosen time. It makes the stand-in craft pictures and lets the
// generated meshes be looked at without a GPU.

#include "sky/MeshData.h"
#include "sky/MeshText.h"
#include "sky/Rotation3.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lumeral::meshpreview
{

using sky::Mat3;
using sky::Vec3;

/** Premultiplied display-space colour and coverage per pixel, rows from the top. */
struct RasterPicture
{
    int width = 0;
    int height = 0;
    std::vector<float> rgba;   // width x height x 4, premultiplied, 0..1
};

class MeshRaster
{
public:
    /** A picture of `width` x `height` pixels, each made of `supersample` squared samples. */
    MeshRaster (int width, int height, int supersample);

    /** The view: craft metres map to pixels by `pixelsPerMetre` after `orientation`, the craft
        point `centre` landing on the picture pixel (cx, cy); view x right, y up, z toward the
        viewer. */
    void setView (const Mat3& orientation, const Vec3& centre, float pixelsPerMetre, float cx, float cy);

    /** Draws a mesh placed by (`placement`, `offset`) in the craft's frame, bent as `text`'s
        channels say at `time` seconds (no bending when `text` is null). */
    void draw (const sky::MeshData& mesh, const sky::MeshText* text, float time, const Mat3& placement = sky::identityMat3,
               const Vec3& offset = { 0, 0, 0 });

    /** The picture so far, the samples averaged. */
    RasterPicture picture() const;

    /** Where a craft point lands in the picture's pixels. */
    std::pair<float, float> project (const Vec3& craftPoint) const;

private:
    struct Sample
    {
        float r = 0, g = 0, b = 0, a = 0;
        float depth = -1e30f;
    };
    struct ShadedVertex
    {
        float x, y, z;      // sample pixels, depth toward the viewer
        float r, g, b, a;   // straight colour and alpha
        bool glass;
    };

    using Triangle = std::array<ShadedVertex, 3>;

    ShadedVertex shade (const uint8_t* vertex, const sky::MeshText* text, float time, const Mat3& placement, const Vec3& offset) const;
    void fill (std::vector<Sample>& target, const Triangle& triangle, bool blend) const;

    int width, height, supersample;
    int sampleWidth, sampleHeight;
    std::vector<Sample> samples;
    std::vector<Triangle> glassTriangles;   // blended over the solid parts when the picture is taken
    Mat3 orientation = sky::identityMat3;
    Vec3 centre { 0, 0, 0 };
    float scale = 1.0f, cx = 0.0f, cy = 0.0f;
};

/** A vertex's position after its bending channel at `time` (the craft shader's motion). */
Vec3 bentPosition (const Vec3& position, const Vec3& normal, float u, float v, const sky::MeshText& text, float time);

} // namespace lumeral::meshpreview
