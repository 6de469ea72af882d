/*
 * Calls the builders one after another and gathers their results by value, so the order of the
 * calls here is the order callers receive the models in.
 */
#include "CraftModel.h"

namespace lumeral::meshgen
{

std::vector<CraftModel> buildAllModels()
{
    std::vector<CraftModel> models;
    models.push_back (buildCaravan());
    models.push_back (buildAcidBarge());
    models.push_back (buildGreenhouse());
    models.push_back (buildAirshipCity());
    models.push_back (buildCaravanProp());
    models.push_back (buildAcidBargeProp());
    models.push_back (buildGreenhouseProp());
    models.push_back (buildAirshipCityFan());
    return models;
}

} // namespace lumeral::meshgen
