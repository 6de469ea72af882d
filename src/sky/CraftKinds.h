#pragma once

#include <array>
#include <cstdint>

namespace lumeral::sky
{

/** One kind of crossing craft: how it is drawn, how often it is picked and how big it flies. */
struct CraftKind
{
    const char* name;    // what LUMERAL_CRAFT_DEBUG takes; the kind part of the picture names
    bool mesh;           // the live sky draws it from a 3-D mesh (else from sprites)
    const char* stem;    // the mesh file's stem ("caravan" for caravan.mesh and caravan.txt)
    float weight;        // the weight of the random pick
    bool alwaysFar;
    float nearSize;      // its width on screen as a fraction of the view's width, near and far
    float farSize;
    int32_t variants;    // the number of picture sets it has
};

inline constexpr int craftKindCount = 7;

/** The seven craft kinds; the row number is the kind. */
inline constexpr std::array<CraftKind, craftKindCount> craftKindTable { {
    { "caravan", true, "caravan", 3.0f, false, 0.36f, 0.22f, 1 },
    { "barge", true, "acid_barge", 1.8f, false, 0.24f, 0.15f, 1 },
    { "greenhouse", true, "greenhouse", 1.4f, false, 0.17f, 0.11f, 1 },
    { "city", true, "airship_city", 0.7f, true, 0.3f, 0.3f, 1 },
    { "qv31", false, "qv31", 1.2f, false, 0.12f, 0.07f, 1 },
    { "qv207", false, "qv207", 1.2f, false, 0.13f, 0.075f, 1 },
    { "qv100", false, "qv100", 1.2f, false, 0.13f, 0.075f, 2 },
} };

/** The order in which the debug cycle flies the kinds. */
inline constexpr std::array<int32_t, craftKindCount> craftDebugOrder { { 0, 4, 1, 5, 2, 6, 3 } };

/** The debug value of a LUMERAL_CRAFT_DEBUG text (null when the variable is unset): 0 when unset,
    empty or "0"; a kind's name (case-sensitive) gives that kind's row plus 2; any other text 1. */
int32_t readCraftDebug (const char* value) noexcept;

} // namespace lumeral::sky
