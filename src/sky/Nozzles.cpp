/*
 * Collects the exhaust exits of one sprite from a text that can hold lines for several, keeping
 * the first of any that nearly coincide.
 */
#include "sky/Nozzles.h"

#include "sky/TextWords.h"

#include <cmath>
#include <string>

namespace lumeral::sky
{
namespace
{
bool isDuplicate (const std::vector<Nozzle>& taken, const Nozzle& n) noexcept
{
    for (const auto& t : taken)
        if (std::fabs (t.x - n.x) <= 1.5f && std::fabs (t.y - n.y) <= 1.5f && std::fabs (t.radius - n.radius) < 0.01f)
            return true;
    return false;
}
} // namespace

SpriteNozzles readNozzles (std::string_view text, std::string_view stem, bool firstSide)
{
    SpriteNozzles result;
    result.dirX = firstSide ? 1.0f : -1.0f;
    result.dirY = 0.0f;

    // The closing underscore keeps a stem from matching a longer one that merely begins with it,
    // as "a_4" would "a_40".
    const std::string prefix = "nozzle_" + std::string (stem) + "_";
    for (const std::string_view line : splitLines (text))
    {
        if (line.substr (0, prefix.size()) != prefix)
            continue;
        const auto words = splitWords (line);
        if (words.size() < 6)
            continue;

        // Read into a local array first, so a line with one bad number changes nothing in the
        // result.
        float numbers[5] {};
        bool readable = true;
        for (std::size_t i = 0; i < 5 && readable; ++i)
            readable = readWholeFloat (words[1 + i], numbers[i]) && std::isfinite (numbers[i]);
        if (! readable)
            continue;

        const Nozzle nozzle { numbers[0], numbers[1], numbers[2] };
        if (! isDuplicate (result.nozzles, nozzle))
            result.nozzles.push_back (nozzle);
        // Taken even from a line whose exit was a duplicate; 600 and -800 become 0.6 and -0.8.
        result.dirX = numbers[3] / 1000.0f;
        result.dirY = numbers[4] / 1000.0f;
    }
    return result;
}

} // namespace lumeral::sky
