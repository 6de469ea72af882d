#pragma once

// Pictures to look at: every mesh craft from its side and at a three-quarter turn, over a dusk
// gradient, written as PNG files.

#include <string>

namespace lumeral::meshpreview
{

/** Writes `<stem>_side.png` and friends for each mesh craft found in `meshFolder` into `out`. */
bool writePreviews (const std::string& meshFolder, const std::string& out);

} // namespace lumeral::meshpreview
