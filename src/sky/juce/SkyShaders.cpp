// The sky's GLSL. The renderer puts "#version 150" in front of every text, and the common code in
// front of every fragment shader. Screen units: the view's height is 1, x runs from 0 to the
// aspect ratio, y from 0 at the bottom. Colours are linear unless called sRGB; clouds and craft
// are premultiplied.
//
// This file is also a valid live shader file: point LUMERAL_SKY_LIVE at it, edit a text and save,
// and the running sky rebuilds from it.
#include "sky/juce/SkyShaders.h"

namespace lumeral::sky::shaders
{

// Needs a draw of exactly three vertices with aZero at 0, since aZero is added to both clip
// coordinates and any other value would shift the picture. The corners land at (-1, -1), (3, -1)
// and (-1, 3) in clip space; clipping leaves the view, inside which vUv runs from 0 to 1. One
// triangle has no diagonal edge across the view, so the pixel quads that fwidth relies on in the
// composite are not split between two triangles there.
const char* const vertex = R"GLSL(
in float aZero;
out vec2 vUv;

void main()
{
    // Vertices 0, 1, 2 give (0, 0), (2, 0), (0, 2): one triangle over the whole view. The zero
    // attribute keeps an attribute enabled, which some drivers want.
    vec2 p = vec2 (float ((gl_VertexID << 1) & 2), float (gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4 (2.0 * p - 1.0 + aZero, 0.0, 1.0);
}
)GLSL";

// The noise rests on how the texture is filled: green at (x, y) must equal red at (x + 37, y +
// 17). At z = 2.3 the lookup is offset by (74, 34); red is then layer 2, green is layer 3, and the
// last mix takes 0.3 of the way between them. At z = 3 the old green becomes the new red, so
// nothing jumps. One fetch for each of the four corners thus serves both layers. The mask with 255
// also wraps negative texel indices, so positions left of zero read valid texels.
const char* const common = R"GLSL(
uniform sampler2D uNoise;   // 256 x 256 hash noise, read by whole texels
uniform vec2 uSunAt;        // the low sun behind the bank
uniform vec3 uDawn;         // the dawn's colour, sRGB (voice A's interval colour)
uniform vec3 uSkyRose;      // made once a frame by the renderer, linear
uniform vec3 uSkyDawn;

out vec4 fragColor;

#define S smoothstep

vec4 noiseAt (ivec2 i)
{
    return texelFetch (uNoise, i & 255, 0);
}

// Value noise. Green at a texel is red 37 columns and 17 rows on, so red and green are two
// neighbouring z layers and the noise runs on smoothly in z.
float vnoise (vec3 x)
{
    vec3 p = floor (x);
    vec3 f = x - p;
    f = f * f * (3.0 - 2.0 * f);
    ivec2 i = ivec2 (p.xy + vec2 (37.0, 17.0) * p.z) & 255;
    vec2 a = noiseAt (i).rg;
    vec2 b = noiseAt (i + ivec2 (1, 0)).rg;
    vec2 c = noiseAt (i + ivec2 (0, 1)).rg;
    vec2 d = noiseAt (i + ivec2 (1, 1)).rg;
    vec2 v = mix (mix (a, b, f.x), mix (c, d, f.x), f.y);
    return mix (v.x, v.y, f.z);
}

// Up to four octaves, each at twice the frequency, so the period of 256 holds; 0 to 1.
float fbm (vec3 p, int octaves)
{
    float sum = 0.0;
    float weights = 0.0;
    float a = 0.5;
    for (int o = 0; o < 4; ++o)
    {
        if (o >= octaves)
            break;
        sum += a * vnoise (p);
        weights += a;
        a *= 0.5;
        p = 2.0 * p + vec3 (19.0, 7.0, 3.0);
    }
    return sum / weights;
}

vec3 linear (vec3 c)
{
    return pow (max (c, vec3 (0.0)), vec3 (2.2));
}

float mean (vec3 c)
{
    return 0.3333 * (c.r + c.g + c.b);
}

// An sRGB colour chosen for the orange dawn, scaled channel by channel as the dawn is.
vec3 dawnPaint (vec3 c)
{
    return clamp (c * uDawn / vec3 (1.0, 0.5412, 0.2392), 0.0, 1.0);
}

// The dusk by height; the tone comes in only through uSkyDawn.
vec3 skyColour (float y, float tone)
{
    vec3 top = linear (vec3 (0.045, 0.035, 0.13));
    vec3 mid = linear (vec3 (0.13, 0.09, 0.28));
    vec3 low = linear (vec3 (0.34, 0.18, 0.40));
    vec3 c = mix (low, mid, S (0.12, 0.55, y));
    c = mix (c, top, S (0.5, 1.05, y));
    c = mix (c, uSkyRose, (1.0 - S (0.12, 0.55, y)) * 0.75);
    c = mix (c, uSkyDawn, (1.0 - S (0.0, 0.36, y)) * 0.92);
    return c;
}
)GLSL";

// The text compiles into two programs. With SKY_TOPS_PASS defined, main writes the height of each
// big-lobe column into a strip; without it, main draws the clouds and topOf reads that strip back.
// Both work out the first column as floor (3 * drift) - 1, so the strip has to be drawn with the
// same drift, shape and phase as the clouds that read it. With a drift of 2.5 the strip begins at
// column 6, and column 10 sits in texel 4. Columns outside 0 to 127, or uTopsOn at 0, fall back to
// topAt, which computes the same height for each pixel.
const char* const clouds = R"GLSL(
uniform float uAspect;
uniform float uTexel;       // one texel of the clouds target, screen units
uniform vec3 uDrift;        // the veils', the towers', the bank's drift
uniform vec3 uPhase;        // billowing, the puffs' life, their rise
uniform vec4 uBake;         // zero in the application; an offline bake draws one layer alone
uniform vec4 uShape;        // coverage, towers, how high A's colour rises, the clear band
uniform vec4 uLight;        // tone, mix, light, wet level
uniform vec3 uPlanet;
uniform vec3 uTintA;
uniform vec3 uTintB;
uniform vec3 uTintTop;
uniform vec4 uVoices;       // A's level, B's level, B shown, rose tops
uniform vec4 uFlash;        // amount, x, y, radius
uniform vec3 uFlashTint;
uniform sampler2D uTops;    // the tops strip: row 0 the towers, row 1 the bank
uniform float uTopsOn;

in vec2 vUv;

const float PI = 3.14159265;

struct Layer
{
    float cell;     // the big lobes' cell height
    float base;     // the flat base
    float lo;       // the tops' lowest and highest screen y
    float hi;
    float shadow;   // how fast the light dies below the tops
    float seed;
    int row;        // its row of the tops strip
};

Layer towersLayer()
{
    return Layer (0.085, 0.04, 0.16 + 0.04 * uShape.x, 0.26 + 0.56 * uShape.y, 16.0, 37.0, 0);
}

Layer bankLayer()
{
    return Layer (0.11, -0.8, 0.06 + 0.04 * uShape.x, 0.27 + 0.1 * uShape.y, 20.0, 73.0, 1);
}

// The height of a layer's tops at profile position X: more coverage and more towers lower the
// threshold, so there are more and taller towers, each of its own height.
float topAt (Layer L, float X)
{
    float phaseLife = uPhase.y;
    float n = 0.7 * vnoise (vec3 (X, L.seed, L.seed + phaseLife))
            + 0.3 * vnoise (vec3 (2.0 * X + 5.0, L.seed + 3.0, 2.0 * phaseLife));
    float thr = 0.74 - 0.22 * uShape.x - 0.14 * uShape.y;
    float prof = S (thr, thr + 0.42, n);
    prof = prof * (2.0 - prof) * (0.6 + 0.4 * vnoise (vec3 (2.0 * X + 11.0, L.seed + 9.0, phaseLife)));
    return mix (L.lo, L.hi, prof);
}

// The sun as the bake may move it: beneath every column, or 1.5 to each column's left.
vec2 sunFor (vec2 s)
{
    if (uBake.y > 1.5)
        return vec2 (s.x - 1.5, uSunAt.y);
    if (uBake.y > 0.5)
        return vec2 (s.x, uSunAt.y);
    return uSunAt;
}

#ifdef SKY_TOPS_PASS

// One texel per big-lobe column: column j of row 0 the towers, row 1 the bank.
void main()
{
    int j = int (gl_FragCoord.x);
    bool bank = gl_FragCoord.y >= 1.0;
    Layer L = bank ? bankLayer() : towersLayer();
    float drift = bank ? uDrift.z : uDrift.y;
    float c = floor (3.0 * drift) - 1.0 + float (j);
    fragColor = vec4 (topAt (L, c / 3.0), 0.0, 0.0, 1.0);
}

#else

float topOf (Layer L, float drift, float c)
{
    if (uTopsOn > 0.5)
    {
        float index = c - (floor (3.0 * drift) - 1.0);
        if (index >= 0.0 && index < 128.0)
            return texelFetch (uTops, ivec2 (int (index), L.row), 0).r;
    }
    return topAt (L, c / 3.0);
}

// The envelope between the four tops at big-lobe columns c0 - 1 ... c0 + 2; bx in cells from c0 - 1.
float topBetween (vec4 t, float bx)
{
    float k = clamp (floor (bx), 0.0, 2.0);
    float f = clamp (bx - k, 0.0, 1.0);
    f = f * f * (3.0 - 2.0 * f);
    float a = k < 0.5 ? t.x : (k < 1.5 ? t.y : t.z);
    float b = k < 0.5 ? t.y : (k < 1.5 ? t.z : t.w);
    return mix (a, b, f);
}

// What the lobes of a layer gather at one pixel.
struct Mass
{
    float best;     // the highest lift so far (the visible surface)
    float sdf;      // signed distance to the union's silhouette
    vec3 normals;   // the soft maximum's normal sum and weight
    float weight;
    vec3 soft;      // a wider, softer normal
};

void mergeSurface (inout Mass m, float lift, vec3 normal, float softScale, float cell)
{
    float k = 0.3 * cell;
    float ks = 0.9 * cell;
    float w;
    float ws;
    if (lift > m.best)
    {
        m.normals *= exp ((m.best - lift) / k);
        m.weight *= exp ((m.best - lift) / k);
        m.soft *= exp ((m.best - lift) / ks);
        m.best = lift;
        w = 1.0;
        ws = 1.0;
    }
    else
    {
        w = exp ((lift - m.best) / k);
        ws = exp ((lift - m.best) / ks);
    }
    m.normals += w * normal;
    m.weight += w;
    m.soft += ws * softScale * normal;
}

// The lobes of one grid: cells 4/3 as wide as tall; every pixel sizes every lobe alike from the
// envelope at the lobe's own column, so no lobe is cut where the profile bends.
void lobes (inout Mass m, Layer L, vec2 s, float drift, float cell, bool small, vec4 tops, float col0)
{
    vec2 size = vec2 (cell * 4.0 / 3.0, cell);
    float lanes = L.cell * 4.0 / size.x;
    vec2 g = vec2 (s.x / size.x + drift * lanes, s.y / size.y - uPhase.z * lanes * 0.25);
    vec2 c0 = floor (g);
    float wide = L.cell * 4.0 / 3.0;
    for (int dy = -1; dy <= 1; ++dy)
    {
        for (int dx = -1; dx <= 1; ++dx)
        {
            vec2 cid = c0 + vec2 (float (dx), float (dy));
            vec4 h = noiseAt (ivec2 (cid + vec2 (7.0 * L.seed, small ? 101.0 : 0.0)));
            vec2 centre = cid + 0.15 + 0.7 * vec2 (h.x, h.z);
            float cy = s.y + (centre.y - g.y) * size.y;
            float top = topBetween (tops, centre.x * size.x / wide - col0 + 1.0);
            float e = min (top - cy, 1.5 * (cy - L.base));
            float r = (0.68 + 0.42 * h.y) * clamp (e / cell + (small ? 0.1 : 0.35), 0.0, 1.0);
            float life = fract (0.5 * uPhase.y + 7.0 * h.y);
            r *= (0.72 + 0.28 * sin (PI * life)) * (0.9 + 0.1 * sin (2.0 * PI * (uPhase.x + h.x)));
            r *= S (0.22, 0.42, r);
            if (r <= 0.0)
                continue;
            vec2 d = g - centre;
            float dl = length (d);
            m.sdf = max (m.sdf, (r - dl) * cell);
            float q = r * r - dl * dl;
            if (q > 0.0)
            {
                float lift = sqrt (q) * cell * (1.0 + 0.4 * h.z);
                vec3 normal = vec3 (d.x * 0.75, d.y, sqrt (q)) / r;
                mergeSurface (m, lift, normal, S (0.0, 0.6, q / (r * r)), cell);
            }
        }
    }
}

vec3 sunlight (float tone)
{
    return mix (dawnPaint (vec3 (1.0, 0.50, 0.20)), 1.45 * vec3 (1.0, 0.88, 0.74), tone);
}

float voiceAWeight (float y)
{
    return 1.0 - S (uShape.z - 0.06, uShape.z + 0.16, y);
}

// One cumulus layer (the towers or the bank) at s, premultiplied. `behind` is the towers' alpha
// when drawing the bank: towers behind it keep the dawn off its rims.
vec4 cumulus (Layer L, bool isTowers, vec2 s, float drift, float behind)
{
    float y = s.y;
    float wide = L.cell * 4.0 / 3.0;
    float gx = s.x / wide + 3.0 * drift;
    float col0 = floor (gx);
    vec4 tops = vec4 (topOf (L, drift, col0 - 1.0), topOf (L, drift, col0),
                      topOf (L, drift, col0 + 1.0), topOf (L, drift, col0 + 2.0));
    float bx = gx - col0 + 1.0;
    float top = topBetween (tops, bx);
    float e0 = min (top - y, 1.5 * (y - L.base));
    if (e0 < -2.4 * L.cell)
        return vec4 (0.0);
    float slope = (topBetween (tops, bx + 0.5) - topBetween (tops, bx - 0.5)) / wide;
    vec2 eg = vec2 (slope, -1.0);

    Mass m = Mass (-L.cell, -L.cell, vec3 (0.0), 0.0, vec3 (0.0));
    lobes (m, L, s, drift, L.cell, false, tops, col0);
    lobes (m, L, s, drift, 0.5 * L.cell, true, tops, col0);

    // Deep in the mass a surface of its own, so no gap between lobes shows the sky through a body.
    float core = min ((e0 - 0.9 * L.cell) * 0.7, 0.3 * L.cell);
    if (core > 0.0)
        mergeSurface (m, core, vec3 (0.0, 0.2, 1.0), S (0.0, 0.3 * L.cell, core), L.cell);
    m.sdf = max (m.sdf, e0 - 0.6 * L.cell);

    // The edge is a ramp at least three texels wide, never a step.
    float rimW = max (3.0 * uTexel, 0.1 * L.cell);
    float fluff = fbm (vec3 (s / (0.5 * L.cell) + vec2 (8.0 * drift, 0.0), L.seed + 2.0 * uPhase.x), 2);
    float edgeD = m.sdf + (fluff - 0.5) * 0.35 * L.cell;
    float alpha = S (0.0, rimW, edgeD);
    if (alpha <= 0.0)
        return vec4 (0.0);

    vec3 n = m.weight > 0.0 ? normalize (m.normals / m.weight + vec3 (0.0, 0.0, 0.001)) : vec3 (0.0, 0.2, 0.98);
    float depth = max (e0 + 0.75 * L.cell, 0.0);
    vec2 out2 = -eg / length (eg);
    float edgeness = 1.0 - S (0.0, 3.0 * L.cell, depth);
    vec3 nm = normalize (vec3 (out2 * edgeness * 0.9, 0.7));
    float inside = S (0.0, 1.8 * L.cell, depth);
    vec3 nl = normalize (m.soft + vec3 (0.0, 0.0, 0.001));
    n = normalize (nm + (n - vec3 (0.0, 0.0, 1.0)) * mix (0.75, 0.4, inside));
    vec3 nf = normalize (0.5 * nm + (nl - vec3 (0.0, 0.0, 1.0)) * mix (1.0, 0.8, inside) + vec3 (0.0, 0.0, 0.5));
    float crease = mix (S (0.0, 0.6 * L.cell, m.best), 1.0, 0.25 * inside);

    float tone = uLight.x;
    float light = uLight.z;
    float wB = uVoices.z * (1.0 - S (0.10, 0.34, y));
    float wA = voiceAWeight (y) * (1.0 - 0.8 * wB);
    float tall = isTowers ? S (0.4, 0.7, y) * (1.0 - S (0.0, 2.5 * L.cell, depth)) : 0.0;

    // The body, in the shade of its own back-lit mass.
    vec2 sunAt = sunFor (s);
    vec2 toSun = normalize (sunAt - s);
    float shade = exp (-depth * L.shadow);
    float up = 0.5 + 0.5 * nf.y;
    float white = S (0.7, 1.0, tone);
    vec3 dome = linear (mix (vec3 (0.52, 0.40, 0.86), vec3 (0.90, 0.87, 0.97), white));
    vec3 below = linear (mix (vec3 (0.19, 0.14, 0.33), vec3 (0.42, 0.36, 0.60), white));
    vec3 key = normalize (vec3 (0.8 * toSun.x - 0.35, 0.62, 0.22));
    float kd = dot (nf, key);
    float facing = S (0.15, 0.6, kd);
    float thin = exp (-max (m.best, 0.0) / (0.26 * L.cell)) * (1.0 - 0.85 * inside);
    float self = mix (0.6 + 0.4 * S (-0.45, 0.35, kd), 1.0, 0.5 * thin);
    vec3 c = mix (below, dome, up * up) * (mix (0.42, 0.62, white) + mix (0.58, 0.38, white) * shade) * self;

    // Voice tints in the body.
    c = mix (c, uTintA * mean (c) * 1.6, 0.15 * wA * up);
    c = mix (c, uTintTop * mean (c) * 1.9, 0.55 * uVoices.w * tall * up);

    // Lilac light on the faces turned to the sun.
    vec3 lilac = linear (mix (vec3 (0.725, 0.65, 1.0), vec3 (1.0, 0.98, 0.96), 0.9 * tone * tone));
    c += lilac * facing * (0.2 + 0.8 * shade) * 0.6 * light;
    c *= 0.5 + 0.5 * crease;

    // The silver lining: the low sun behind the bank lights the thin edges from behind. The
    // voice colours are mixed into the rims, not multiplied, so a warm sun does not grey a cool voice.
    vec2 nxy = normalize (mix (out2, n.xy, 0.5) + 0.0001);
    float toward = clamp (0.45 + 0.4 * dot (nxy, toSun) + 0.35 * nxy.y, 0.0, 1.0);
    float near = 0.45 + 0.55 * exp (-1.3 * length (s - sunAt));
    float upper = S (-0.35, 0.45, nxy.y);
    vec3 sunRim = sunlight (tone);
    float bright = mean (sunRim);
    float outline = (1.0 - S (rimW, rimW + 0.5 * L.cell, edgeD)) * (1.0 - behind);
    float dawnSide = clamp (1.4 * exp (-4.0 * length ((s - sunAt) * vec2 (0.7, 1.0))) + 0.25 * dot (nxy, toSun) - 0.05, 0.0, 1.0) * outline;
    vec3 rimBase = mix (lilac * bright * 0.85, 1.15 * sunRim, dawnSide);
    float voiceRims = 1.0 - dawnSide;
    vec3 rimLight = mix (rimBase, uTintA * bright * 1.15, wA * upper * (0.45 + 0.55 * uVoices.x) * voiceRims);
    rimLight = mix (rimLight, uTintB * bright * 1.15, wB * (1.0 - 0.5 * upper) * (0.5 + 0.5 * uVoices.y));
    rimLight = mix (rimLight, uTintTop * bright * 1.2, uVoices.w * tall);
    float edgeBand = (1.0 - S (0.6 * rimW, rimW + 0.08 * L.cell, edgeD)) * dawnSide;
    c += light * rimLight * thin * toward * near * (0.7 + 0.5 * max (uVoices.x * wA, uVoices.y * wB)) * 1.1;
    c += light * sunRim * vec3 (1.0, 0.92, 0.8) * edgeBand * 0.8;

    // Voice B beneath.
    float under = (1.0 - S (0.0, 0.3, y)) * (0.35 + 0.65 * clamp (0.3 - n.y, 0.0, 1.0));
    c += light * uTintB * uVoices.z * (0.1 + 0.4 * uVoices.y) * under;

    // The weather inside: the wet sound lights the clouds from within.
    float swirl = vnoise (vec3 (s / (3.0 * L.cell) + vec2 (1.333 * drift, 0.0), L.seed + 2.0 * uPhase.y));
    float within = S (0.3 * L.cell, 2.5 * L.cell, depth) * crease * (0.4 + 0.6 * swirl);
    vec3 voices = uTintA * uVoices.x * (0.35 + 0.65 * wA) + uTintB * uVoices.y * wB * 1.3;
    c += light * within * (0.05 * voices + mix (lilac, uTintA, 0.3) * uLight.w * 0.04);

    // A note played while frozen: a soft lightning inside the cloud in the voice's colour.
    if (uFlash.x > 0.0)
    {
        vec2 dv = (s - uFlash.yz) / uFlash.w;
        float fl = uFlash.x * exp (-dot (dv, dv));
        c += uFlashTint * fl * (0.35 + 1.6 * within + 0.8 * thin) * 2.4;
    }

    // Aerial perspective.
    if (isTowers)
    {
        c = mix (c, skyColour (y + 0.3, tone) * 1.2, 0.1);
    }
    else
    {
        float far = S (0.06, 0.34, y);
        c = max (mix (vec3 (0.05), c, 1.0 + 0.35 * (1.0 - far)), 0.0);
        vec3 haze = skyColour (y + 0.3, tone) * 1.35 + linear (dawnPaint (vec3 (0.2, 0.09, 0.04))) * exp (-2.0 * length (s - sunAt));
        c = mix (c, haze, 0.3 * far);
    }
    return vec4 (c * alpha, alpha);
}

// The veils, high and thin, never more than about half opaque; the mix thickens them.
vec4 veils (vec2 s)
{
    float y = s.y;
    float band = S (0.34, 0.52, y) * (1.0 - S (0.9, 1.06, y));
    if (band <= 0.0)
        return vec4 (0.0);
    vec2 q = vec2 (s.x + uDrift.x, 9.0 * y);
    float sway = vnoise (vec3 (q.x, 0.5 * q.y, uPhase.x + 5.0)) - 0.5;
    vec3 w3 = vec3 (2.0 * q.x + 0.8 * sway, q.y + 1.2 * sway, 2.0 * uPhase.y + 3.0);
    float d = fbm (w3, 4);
    float v = uShape.x;
    float thr = 0.64 - 0.1 * v - 0.06 * uLight.y;
    float alpha = S (thr, thr + 0.2, d) * band * (0.1 + 0.12 * v) * (0.75 + 0.6 * uLight.y);
    if (alpha <= 0.0)
        return vec4 (0.0);
    float tone = uLight.x;
    float lit = exp (-1.1 * length (s - sunFor (s)));
    vec3 c = skyColour (y, tone) * 1.9 + linear (vec3 (0.30, 0.22, 0.42)) * 0.5;
    c += sunlight (tone) * (0.02 + 0.2 * lit) * (0.5 + 0.5 * d);
    c = mix (c, uTintA * mean (c) * 1.4, voiceAWeight (y) * (0.25 + 0.25 * uVoices.x));
    return vec4 (c * alpha * uLight.z, alpha);
}

void main()
{
    vec2 s = vec2 (vUv.x * uAspect, vUv.y);
    int only = int (uBake.x + 0.5);   // 0 all layers; 1 the veils, 2 the towers, 3 the bank alone; 4 none

    vec4 acc = (only == 0 || only == 1) ? veils (s) : vec4 (0.0);
    vec4 l1 = (only == 0 || only == 2) ? cumulus (towersLayer(), true, s, uDrift.y, 0.0) : vec4 (0.0);
    acc = l1 + acc * (1.0 - l1.a);
    if (only == 0 || only == 3)
    {
        vec4 l2 = cumulus (bankLayer(), false, s, uDrift.z, l1.a);
        acc = l2 + acc * (1.0 - l2.a);
    }

    // The clear band round the planet (from the pre-delay): a soft mask over the whole field, so
    // no cloud is ever cut into pieces.
    if (uShape.w > 0.0)
    {
        float d = length (s - uPlanet.xy) / uPlanet.z;
        float r = 1.4 + 1.4 * uShape.w;
        acc *= 1.0 - uShape.w * (1.0 - S (0.5 * r, r, d));
    }
    fragColor = acc;
}

#endif
)GLSL";

// Whole-sky order matters: dusk and stars, halo, planet and rings, craft, clouds, warm haze,
// display curve, dither. Light is summed in linear values, so the curve comes after all mixing.
// toDisplay sends 0 to 0, 1 to 0.625 and 2 to exactly 1 before the power, so brighter sums clip in
// the frame buffer. The dither is half a step of 1/255 either way and is added after the curve,
// where the rounding to eight bits takes place. The single-layer outputs leave it out, so no noise
// is stored in a layer.
const char* const composite = R"GLSL(
uniform sampler2D uClouds;  // premultiplied, linear, at reduced resolution
uniform vec2 uOrigin;       // the view's corner in the frame buffer, pixels
uniform vec2 uSize;         // the view's size, pixels
uniform float uAspect;
uniform vec3 uPlanet;       // centre and radius, screen units
uniform vec3 uRingN;        // the rings' normal (the spin axis), view space, z toward the eye
uniform vec3 uSun;          // toward the sun from the planet
uniform vec4 uTime;         // seconds, spin (turns), the rings' sparkle, tone
uniform float uMix;
uniform vec4 uVoice;        // A's tint (linear), how much the voices glow
uniform sampler2D uCraft;   // the crossing craft, premultiplied, linear
uniform vec4 uCraftRect;    // fractions of the view; width 0: none flies
uniform vec2 uCraftUv;      // the part of the craft texture the rectangle fills
uniform vec3 uSunGlow;
uniform vec4 uBake;         // zero in the application; an offline bake draws one layer alone

const float PI = 3.14159265;

// A gentle shoulder for the bright, then the display's curve.
vec3 toDisplay (vec3 c)
{
    c = c * (1.0 + c / 4.0) / (1.0 + c);
    return pow (max (c, vec3 (0.0)), vec3 (1.0 / 2.2));
}

float hash12 (vec2 p)
{
    vec3 p3 = fract (vec3 (p.x, p.y, p.x) * 0.1031);
    p3 += dot (p3, p3.yzx + 33.33);
    return fract ((p3.x + p3.y) * p3.z);
}

vec3 stars (vec2 s, float px, float seconds)
{
    if (s.y <= 0.35)
        return vec3 (0.0);
    vec3 sum = vec3 (0.0);
    for (int k = 0; k < 2; ++k)
    {
        float density = k == 0 ? 34.0 : 71.0;
        vec2 g = s * density;
        vec2 cell = floor (g);
        float h = hash12 (cell + 17.0 * float (k));
        if (h <= (k == 0 ? 0.93 : 0.90))
            continue;
        vec2 at = cell + vec2 (hash12 (cell + 3.1), hash12 (cell + 7.7)) * 0.8 + 0.1;
        float d = length (g - at) / density;
        float size = px * (k == 0 ? 1.15 : 0.8);
        float twinkle = 0.75 + 0.25 * sin (seconds * (0.6 + 1.7 * h) + 40.0 * h);
        float b = (h - 0.88) * (k == 0 ? 9.0 : 4.0) * twinkle;
        vec3 tint = mix (vec3 (0.75, 0.85, 1.0), vec3 (1.0, 0.85, 0.7), hash12 (cell + 1.3));
        sum += tint * b * exp (-d * d / (size * size));
    }
    return sum * S (0.35, 0.8, s.y);
}

float sheet (float r, float a, float b, float e)
{
    return S (a - e, a + e, r) * (1.0 - S (b - e, b + e, r));
}

// A ringlet: the band [at - hw, at + hw] box-filtered under a pixel fw wide.
float ringlet (float r, float fw, float at, float hw, float opacity)
{
    return opacity * max (0.0, min (r + fw / 2.0, at + hw) - max (r - fw / 2.0, at - hw)) / fw;
}

// The rings' density at radius r (planet radii) under a filter fw wide: they fade instead of
// flickering where they are thinner than a pixel.
float ringDensity (float r, float fw)
{
    if (r < 1.33 - fw || r > 2.36 + fw)
        return 0.0;
    float fine = 1.0 - S (0.002, 0.01, fw);
    float grooves = 1.0 + fine * (vnoise (vec3 (160.0 * r, 0.5, 0.5)) - 0.5) * 0.9
                  + (vnoise (vec3 (37.0 * r, 3.5, 1.5)) - 0.5) * 0.5;
    float e = max (0.012, fw);
    float d = (0.07 * sheet (r, 1.36, 1.56, e)
               + 0.3 * sheet (r, 1.58, 1.93, e) * (0.75 + 0.35 * S (1.6, 1.85, r))
               + 0.14 * sheet (r, 2.0, 2.25, e)) * grooves;
    float w = max (fw, 0.00001);
    d += ringlet (r, w, 1.47, 0.005, 0.16);
    d += ringlet (r, w, 1.645, 0.008, 0.2);
    d += ringlet (r, w, 1.765, 0.014, 0.5);
    d += ringlet (r, w, 1.875, 0.004, 0.22);
    d += ringlet (r, w, 2.11, 0.004, 0.18);
    d += ringlet (r, w, 2.33, 0.006, 0.7);
    return clamp (d, 0.0, 0.9);
}

#ifndef SKY_NO_MAIN
void main()
{
    float aspect = uAspect;
    vec2 centre = uPlanet.xy;
    float radius = uPlanet.z;
    vec3 n = uRingN;
    vec3 sun = uSun;
    float seconds = uTime.x;
    float tone = uTime.w;
    int only = int (uBake.x + 0.5);   // 0 the whole sky; 1 ground, 2 planet, 3 clouds, 4 craft alone

    vec2 uv = (gl_FragCoord.xy - uOrigin) / uSize;
    vec2 s = vec2 (uv.x * aspect, uv.y);
    float y = s.y;
    float px = 1.0 / uSize.y;

    // The planet's frame and the ring plane along this pixel's line of sight. fwidth needs every
    // pixel of the quad, so it comes before any early exit.
    vec2 u = (s - centre) / radius;
    float pxu = px / radius;
    float r2 = dot (u, u);
    float zr = -(n.x * u.x + n.y * u.y) / n.z;
    vec3 P = vec3 (u, zr);
    float rr = length (P);
    float ringFw = fwidth (rr);

    float dither = (hash12 (gl_FragCoord.xy + 61.0 * fract (seconds)) - 0.5) / 255.0;
    vec3 warm = linear (vec3 (0.44, 0.22, 0.24));
    float warmK = (1.0 - tone) * 0.18 * (1.0 - S (0.0, 0.6, y));

    vec4 over = texture (uClouds, uv);
    if (only == 3)
    {
        fragColor = vec4 (toDisplay (over.rgb), over.a);
        return;
    }
    bool craftHere = false;
    vec4 cr = vec4 (0.0);
    if (uCraftRect.z > 0.0)
    {
        vec2 c = (uv - uCraftRect.xy) / uCraftRect.zw;
        if (all (greaterThanEqual (c, vec2 (0.0))) && all (lessThanEqual (c, vec2 (1.0))))
        {
            cr = textureLod (uCraft, c * uCraftUv, 0.0);
            craftHere = true;
        }
    }
    if (only == 4)
    {
        fragColor = vec4 (toDisplay (cr.rgb), cr.a);
        return;
    }

    // Under opaque clouds nothing beneath shows.
    if (only == 0 && over.a >= 1.0)
    {
        fragColor = vec4 (toDisplay (mix (over.rgb, warm, warmK)) + dither, 1.0);
        return;
    }

    // The dusk, the low sun's glow and the stars.
    vec3 sky = skyColour (y, tone);
    float glowD = length ((s - uSunAt) * vec2 (0.6, 1.0));
    sky += uSunGlow * (0.6 * exp (-5.0 * glowD) + 0.2 * exp (-2.0 * glowD)) * (1.0 - S (0.15, 0.6, y));
    vec3 col = sky + stars (s, px, seconds);
    if (only == 1)
    {
        // The ground as it is seen, the dark tone's warm haze included.
        fragColor = vec4 (toDisplay (mix (col, warm, warmK)), 1.0);
        return;
    }

    // The rings' colour.
    float ringA = ringDensity (rr, ringFw);
    vec3 ringCol = vec3 (0.0);
    if (ringA > 0.0)
    {
        float along = dot (P, sun);
        float lit = along > 0.0 ? 1.0 : S (0.96, 1.04, length (P - along * sun));
        float warmth = clamp (0.5 * dot (normalize (P), sun) + 0.5, 0.0, 1.0);
        float grain = vnoise (vec3 (47.0 * rr, 9.5, 2.5));
        vec3 dust = mix (vec3 (0.66, 0.60, 0.70), dawnPaint (vec3 (1.0, 0.62, 0.34)), 0.8 * warmth * warmth) * (0.85 + 0.3 * grain);
        ringCol = linear (dust) * (0.16 + 0.84 * lit) * 1.2;
        ringCol += uVoice.rgb * uVoice.a * 0.2;
        // The input sparkles in the rings' ice.
        float ang = atan (P.y, P.x);
        vec2 iceCell = floor (vec2 (160.0 * rr, 220.0 * ang));
        float spark = hash12 (iceCell + 0.37 * floor (9.0 * seconds)) >= 0.993 ? 1.0 : 0.0;
        ringCol += vec3 (1.0, 0.92, 0.88) * spark * uTime.z * 1.6 * lit;
    }

    // The planet, a banded sphere with one storm, lit from the side and a little behind.
    float disc = 1.0 - S (1.0 - pxu, 1.0 + pxu, sqrt (r2));
    float zs = sqrt (max (1.0 - r2, 0.0));
    float ndlLimb = dot (normalize (vec3 (u, 0.0) + 0.00001), sun);
    vec3 planet = vec3 (0.0);
    if (r2 < 1.2)
    {
        vec3 N = normalize (vec3 (u, zs));
        float lat = dot (N, n);
        vec3 e1 = normalize (cross (n, vec3 (0.0, 0.0, 1.0)));
        vec3 e2 = cross (n, e1);
        float lon = atan (dot (N, e2), dot (N, e1)) / (2.0 * PI) + uTime.y;

        float stir = vnoise (vec3 (30.0 * lon, 12.0 * lat, 4.0)) - 0.5;
        float fine = 0.6 * vnoise (vec3 (34.0 * lat + 0.5 * stir, 2.5, 7.5)) + 0.4 * vnoise (vec3 (71.0 * lat + 0.9 * stir, 5.5, 1.5));
        float broad = vnoise (vec3 (7.0 * lat, 8.5, 3.5));
        vec3 surface = mix (vec3 (0.50, 0.40, 0.82), vec3 (0.80, 0.73, 0.98), 0.3 + 0.4 * S (0.25, 0.75, fine));
        surface = mix (surface, vec3 (0.33, 0.25, 0.60), 0.6 * S (0.45, 0.8, broad) + 0.4 * S (0.6, 0.95, abs (lat)));

        // One storm in the southern band: a darker ring round a pale oval.
        vec3 V = normalize (vec3 (-0.62, -0.1, 0.78));
        float lon0 = atan (dot (V, e2), dot (V, e1)) / (2.0 * PI);
        float dlon = fract (lon - lon0 + 0.5) - 0.5;
        vec2 st = vec2 (dlon * 2.0 * PI * sqrt (max (1.0 - lat * lat, 0.0)) / 0.26, (lat + 0.3) / 0.1);
        float sd = length (st);
        surface = mix (surface, vec3 (0.30, 0.22, 0.52), 0.8 * (1.0 - S (1.0, 1.45, sd)) * S (0.55, 1.0, sd));
        surface = mix (surface, vec3 (0.93, 0.88, 1.0), 1.0 - S (0.35, 0.85, sd + 0.6 * stir));
        surface = linear (surface);

        float ndl = dot (N, sun);
        float day = S (-0.22, 0.45, ndl);
        // The rings' shadow on the planet, widely filtered: thin ringlets' shadows would alias.
        float t = -dot (n, N) / dot (n, sun);
        float ringShadow = t > 0.0 ? 0.85 * ringDensity (length (N + t * sun), 0.08) : 0.0;
        planet = surface * day * (0.6 + 0.4 * zs) * (1.0 - ringShadow) * 0.95;

        float rimAir = pow (1.0 - zs, 3.0);
        planet += vec3 (0.62, 0.52, 0.95) * rimAir * (0.1 + 0.6 * S (-0.25, 0.5, ndl));
        // The night side is never quite black, and glows in A's colour while the voices play.
        planet += surface * (1.0 - day) * (0.03 + 0.03 * (1.0 - abs (lat))) * (1.0 - 0.5 * ringShadow);
        planet += uVoice.rgb * (0.004 + 0.03 * uVoice.a) * (1.0 - day) * (0.15 + 0.85 * rimAir);
    }

    // The atmosphere's glow just outside the limb.
    float halo = exp (-26.0 * max (sqrt (r2) - 1.0, 0.0)) * (1.0 - disc);
    vec3 haloLight = vec3 (0.34, 0.25, 0.66) * halo * (0.15 + 0.85 * S (-0.3, 0.6, ndlLimb)) * 0.55;

    // The dusk's haze over the planet and its rings, thicker low and as the mix swallows it.
    float haze = 0.16 + 0.3 * uMix + 0.18 * (1.0 - S (centre.y - 1.5 * radius, centre.y + radius, y));
    planet = mix (planet, sky * disc, haze);
    ringCol = mix (ringCol, sky, haze);
    ringA *= 1.0 - 0.3 * uMix;

    bool ringsInFront = r2 >= 1.0 || zr > zs;
    if (only == 2)
    {
        // The planet and its rings alone, premultiplied, with the glow added.
        vec4 layer = vec4 (0.0);
        if (ringsInFront)
        {
            layer = mix (layer, vec4 (planet, 1.0), disc);
            layer = mix (layer, vec4 (ringCol, 1.0), ringA);
        }
        else
        {
            layer = mix (layer, vec4 (ringCol, 1.0), ringA);
            layer = mix (layer, vec4 (planet, 1.0), disc);
        }
        fragColor = vec4 (toDisplay (layer.rgb + haloLight), layer.a);
        return;
    }

    col += haloLight;
    if (ringsInFront)
    {
        col = mix (col, planet, disc);
        col = mix (col, ringCol, ringA);
    }
    else
    {
        col = mix (col, ringCol, ringA);
        col = mix (col, planet, disc);
    }

    // The crossing craft over the sky, the stars and the planet, under the clouds.
    if (craftHere)
        col = col * (1.0 - cr.a) + cr.rgb;

    col = col * (1.0 - over.a) + over.rgb;
    col = mix (col, warm, warmK);
    fragColor = vec4 (toDisplay (col) + dither, 1.0);
}
#endif
)GLSL";

// The whole part of aUV.y picks the channel and the rest is the phase, so 3.25 means channel 3, a
// quarter turn on; the 0.0001 catches whole numbers that arrive slightly low. Channels 0 and 7
// match no branch and stay still. Sway grows with u, so roots stay attached. Channel 5 also takes
// the amplitude and period of channel 4, which makes the tendrils close in step with the bell.
// pulse reaches 1 at 0.35 of its period from both formulas and is 0 at either end, so it loops
// without a jump.
const char* const craftVertex = R"GLSL(
in vec3 aPos;       // metres, the craft's frame
in vec3 aNrm;
in vec2 aUV;        // u the weight along a strand, v = channel + phase
in vec3 aCol;       // display sRGB
in float aKind;     // 0 painted, 1 metal, 2 glass, 3 lamp

uniform mat3 uM;          // the craft's frame to view metres
uniform vec3 uT;          // the craft's origin in view space
uniform vec2 uTan;        // the view's half width and half height at depth 1
uniform vec4 uWindow;     // the full view's clip x, y to the rectangle's
uniform vec2 uNF;         // near and far
uniform float uTime;      // the craft's clock
uniform vec4 uChanA[8];   // amplitude, period, wave, extra (bulge or lift)
uniform vec4 uChanB[8];   // x the hose's gulp period, y a strand's radius
uniform float uPix;       // a pixel at depth 1, metres

out vec3 vN;
out float vCov;
out vec3 vRel;
out vec3 vCol;
out float vKind;

const float PI = 3.14159265;

// The bell's contraction over one period: quick to close, slow to open.
float pulse (float phase)
{
    float f = fract (phase);
    return f < 0.35 ? sin (PI / 2.0 * f / 0.35) : 0.5 + 0.5 * cos (PI * (f - 0.35) / 0.65);
}

void main()
{
    vec3 p = aPos;
    float cf = floor (aUV.y + 0.0001);
    int c = int (clamp (cf, 0.0, 7.0));
    float ph = aUV.y - cf;
    float u = aUV.x;
    vec4 A = uChanA[c];
    float a = 2.0 * PI * (uTime / A.y - A.z * u + ph);

    if (c == 1 || c == 2 || c == 5)
    {
        // Hanging strands, hoses and tendrils sway, more toward the tip.
        float wt = pow (max (u, 0.0), 1.5);
        p.xy += A.x * wt * (vec2 (cos (a), sin (a)) + 0.35 * vec2 (sin (0.37 * a + 2.0), cos (0.29 * a)));
        if (c == 2)
        {
            // A gulp running from the tip to the root once a gulp period.
            float g = fract (uTime / uChanB[2].x + ph);
            float b = (u - (1.0 - g)) / 0.035;
            p += aNrm * A.w * exp (-b * b);
        }
        if (c == 5)
            p.xy *= 1.0 - uChanA[4].x * pulse (uTime / uChanA[4].y);
    }
    else if (c == 3 || c == 6)
    {
        p.x += A.x * u * sin (a);
        p.z += A.x / 3.0 * u * sin (1.3 * a + 1.0);
    }
    else if (c == 4)
    {
        float k = pulse (uTime / A.y);
        p.xy *= 1.0 - A.x * k * u;
        p.z -= A.w * k * u;
    }

    // A strand thinner than about a pixel and a half is widened to that and made as much more
    // transparent.
    vCov = 1.0;
    float r0 = uChanB[c].y;
    if ((c == 1 || c == 2 || c == 5 || c == 6 || c == 7) && r0 > 0.0)
    {
        float depth = -(uM * p + uT).z;
        float want = 0.75 * depth * uPix;
        if (want > r0)
        {
            p += aNrm * (want - r0);
            vCov = r0 / want;
        }
    }

    vec3 rel = uM * p + uT;
    vRel = rel;
    vN = uM * aNrm;
    vCol = aCol;
    vKind = aKind;

    float d = -rel.z;
    float nearZ = uNF.x;
    float farZ = uNF.y;
    vec4 clip = vec4 (rel.x / uTan.x, rel.y / uTan.y, d * (farZ + nearZ) / (farZ - nearZ) - 2.0 * farZ * nearZ / (farZ - nearZ), d);
    clip.xy = clip.xy * uWindow.xy + uWindow.zw * d;
    gl_Position = clip;
}
)GLSL";

// Meant to be drawn twice over the same mesh, with uLook.w at 0 and then at 1. The discard
// compares the pass with the kind of fragment, so each fragment survives in exactly one of them:
// glass and strands with vCov under 0.999 in the second, the rest in the first. The kind is tested
// at half steps because it arrives interpolated. Back faces turn their normal toward the eye
// before any lighting. uRow converts the rectangle's own rows to the view's, so the haze takes the
// sky colour of the height where the craft is seen.
const char* const craft = R"GLSL(
uniform vec3 uSunDir;   // toward the low sun, view space
uniform vec4 uLook;     // tone, haze, fade, pass (0 the solid parts, 1 glass and far strands)
uniform vec2 uRow;      // the rectangle's first row in the view, the view's height

in vec3 vN;
in float vCov;
in vec3 vRel;
in vec3 vCol;
in float vKind;

void main()
{
    bool glass = vKind > 1.5 && vKind < 2.5;
    bool thin = vCov < 0.999;
    if ((uLook.w < 0.5) == (glass || thin))
        discard;

    vec3 V = normalize (-vRel);
    vec3 N = normalize (vN);
    if (dot (N, V) < 0.0)
        N = -N;   // two-sided: open hoses, fins

    vec3 sun = uSunDir;
    float tone = uLook.x;
    float haze = uLook.y;
    float fade = uLook.z;
    vec3 base = linear (vCol);
    vec3 dawn = linear (uDawn);
    vec3 sky = skyColour ((gl_FragCoord.y + uRow.x) / uRow.y, tone);

    float ndl = max (dot (N, sun), 0.0);
    float facing = clamp (dot (N, V), 0.0, 1.0);
    float rim = pow (1.0 - facing, 3.0);
    float behind = max (-dot (V, sun), 0.0);   // the sun beyond the craft: the rims burn
    vec3 shade = linear (vec3 (0.16, 0.10, 0.26));
    vec3 amb = mix (0.5 * shade, 1.4 * sky + 0.3 * shade, 0.5 + 0.5 * N.y);

    vec3 col = base * amb * 0.8 + 0.10 * shade;
    col += 0.5 * base * dawn * ndl;
    col += dawn * rim * (0.15 + 0.9 * ndl) * (0.6 + 0.6 * behind);
    float alpha = 1.0;
    vec3 R = reflect (-V, N);

    bool lamp = vKind > 2.5;
    if (lamp)
    {
        col = 2.2 * base;
    }
    else if (glass)
    {
        float F = 0.04 + 0.96 * pow (1.0 - facing, 5.0);
        col = base * (0.4 * amb + 0.22) + skyColour (0.5 + 0.5 * R.y, tone) * F * 1.6 + dawn * pow (max (dot (R, sun), 0.0), 40.0);
        alpha = clamp (0.4 + 0.55 * F, 0.0, 1.0);
    }
    else if (vKind > 0.5)
    {
        col += dawn * base * pow (max (dot (R, sun), 0.0), 24.0) * 1.2;   // the low sun's glint on metal
    }

    col = mix (col, sky, lamp ? 0.5 * haze : haze);
    alpha *= fade * vCov;
    fragColor = vec4 (col * alpha, alpha);
}
)GLSL";

// Vertices 0 to 3 give (0, 0), (1, 0), (0, 1), (1, 1), the order of a triangle strip. With a
// padding of 0.5 vUv runs from -0.5 to 1.5, which gives the plumes pixels to burn in outside the
// picture; without it they would be cut at its edge. Scaling and turning are done in pixels and
// only then divided by the target's size, so a turned craft is not sheared when the rectangle is
// not square. uTurn must hold the cosine and sine of one angle, or the picture changes size.
const char* const spriteVertex = R"GLSL(
in float aZero;

uniform vec4 uQuad;     // centre and half size, the rectangle's pixels
uniform vec2 uTurn;     // cos and sin of its turn
uniform vec2 uPad;      // how far the quad reaches past the picture, fractions of it per side
uniform vec2 uTarget;   // the rectangle's size, pixels

out vec2 vUv;

void main()
{
    vec2 corner = vec2 (float (gl_VertexID & 1), float ((gl_VertexID >> 1) & 1));
    vec2 uv = mix (-uPad, 1.0 + uPad, corner);
    vec2 q = (uv - 0.5) * 2.0 * uQuad.zw;
    vec2 at = uQuad.xy + vec2 (uTurn.x * q.x - uTurn.y * q.y, uTurn.y * q.x + uTurn.x * q.y);
    vUv = uv;
    gl_Position = vec4 (at / uTarget * 2.0 - 1.0 + aZero, 0.0, 1.0);
}
)GLSL";

// Outside 0 to 1 both textures are skipped and count as empty, so their edge texels do not smear
// into the padding. The y flip matches pictures stored from the top row down. Hull colour is
// divided by its alpha before the conversion to linear, since the curve would darken soft edges if
// applied to premultiplied values; the test on alpha avoids dividing by 0. The sky is mixed in as
// haze after the dusk's light, and the premultiplication is done again at the very end, together
// with the fade.
const char* const sprite = R"GLSL(
uniform sampler2D uHull;   // premultiplied
uniform sampler2D uGlow;
uniform vec4 uLook;        // tone, haze, fade, the clock in seconds
uniform vec2 uRow;
uniform vec2 uPx;          // the picture's size, its pixels
uniform vec4 uNoz[4];      // each exit: x, y (its pixels, y down), radius, 1 when shown
uniform vec2 uNozDir;      // the exhaust's way, its pixels, y down

in vec2 vUv;

void main()
{
    vec4 h = vec4 (0.0);
    vec3 g = vec3 (0.0);
    if (all (greaterThanEqual (vUv, vec2 (0.0))) && all (lessThanEqual (vUv, vec2 (1.0))))
    {
        vec2 t = vec2 (vUv.x, 1.0 - vUv.y);
        h = texture (uHull, t);
        g = texture (uGlow, t).rgb;
    }
    float tone = uLook.x;
    float haze = uLook.y;
    float fade = uLook.z;
    float clock = uLook.w;
    vec3 sky = skyColour ((gl_FragCoord.y + uRow.x) / uRow.y, tone);
    vec3 dawn = linear (uDawn);

    // The picture lit by the dusk.
    vec3 c = h.a > 0.0 ? linear (h.rgb / h.a) : vec3 (0.0);
    c = c * mix (vec3 (0.8, 0.72, 0.95), dawn, 0.3) * 0.85;
    c = mix (c, sky, haze);

    vec3 light = linear (g) * 1.2;

    // A short hot plume from each shown exit: blue-white at its root, the dawn's orange at its end.
    vec2 p = vec2 (vUv.x, 1.0 - vUv.y) * uPx;
    vec2 d = normalize (uNozDir);
    vec2 across2 = vec2 (-d.y, d.x);
    for (int i = 0; i < 4; ++i)
    {
        if (uNoz[i].w < 0.5)
            continue;
        vec2 q = p - uNoz[i].xy;
        float along = dot (q, d);
        float r = uNoz[i].z;
        float len = 6.0 * r;
        if (along < -r || along > len)
            continue;
        float k = clamp (along / len, 0.0, 1.0);
        float flicker = 0.85 + 0.15 * sin (37.0 * clock + 0.35 * along + 1.7 * float (i));
        float width = r * (0.75 - 0.55 * k);
        float across = dot (q, across2) / max (width, 0.5);
        float body = exp (-across * across) * (1.0 - k) * S (-r, 0.0, along) * flicker;
        light += mix (vec3 (0.75, 0.85, 1.0), dawn * vec3 (1.0, 0.6, 0.35), S (0.0, 0.6, k)) * body * 1.4;
    }

    light *= 1.0 - 0.6 * haze;
    float a = h.a * fade;
    fragColor = vec4 (c * a + light * fade, a);   // glow and flames add light beyond the hull
}
)GLSL";

} // namespace lumeral::sky::shaders
