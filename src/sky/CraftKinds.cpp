/*
 * Maps debug text to the number the scheduler branches on, so "barge", row 1, becomes 3 and
 * unknown text 1.
 */
#include "sky/CraftKinds.h"

#include <cstring>

namespace lumeral::sky
{

int32_t readCraftDebug (const char* value) noexcept
{
    if (value == nullptr || value[0] == '\0' || std::strcmp (value, "0") == 0)
        return 0;
    for (int kind = 0; kind < craftKindCount; ++kind)
        if (std::strcmp (value, craftKindTable[(size_t) kind].name) == 0)
            return kind + 2;
    return 1;
}

} // namespace lumeral::sky
