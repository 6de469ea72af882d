#pragma once

// A craft (or one of its spin parts) as the generator makes it: the file stem, the mesh and
// its text.

#include "CraftText.h"
#include "MeshBuilder.h"

#include <string>
#include <vector>

namespace lumeral::meshgen
{

struct CraftModel
{
    std::string stem;   // "caravan" for caravan.mesh and caravan.txt
    MeshBuilder mesh;
    CraftText text;
};

CraftModel buildCaravan();
CraftModel buildAcidBarge();
CraftModel buildGreenhouse();
CraftModel buildAirshipCity();

/** The spin parts: propellers and fans built round their own origin, turning about +Y. */
CraftModel buildCaravanProp();
CraftModel buildAcidBargeProp();
CraftModel buildGreenhouseProp();
CraftModel buildAirshipCityFan();

/** Every model the generator writes, crafts first, in a fixed order. */
std::vector<CraftModel> buildAllModels();

} // namespace lumeral::meshgen
