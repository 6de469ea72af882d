#pragma once

#include "processor/PublishedMeters.h"
#include "processor/Snapshot.h"
#include "sky/SkyParameters.h"
#include "sky/Weather.h"

/** What the editor hands the sky: the reverb's settings as the sky reads them, made from the
    processor's effective snapshot, and the weather, copied from the published meters. */
namespace lumeral
{

sky::SkyParameters skyParametersFrom (const params::Snapshot& snapshot) noexcept;

/** The first four meter levels and the frozen flag, read without a lock (any thread). */
sky::Weather weatherFrom (const PublishedMeters& meters) noexcept;

} // namespace lumeral
