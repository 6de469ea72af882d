/*
 * Builds one flat list of steps from the preset state and finds the neighbour of the current sound
 * in it. Both functions are pure, and the list is rebuilt on each call.
 */
#include "appkit/chrome/PresetMenu.h"

namespace keldaworks::appkit::presetmenu
{

std::vector<Step> cycle (const State& state)
{
    std::vector<Step> steps { { defaultSound, -1 } };
    for (int g = 0; g < state.groups.size(); ++g)
        for (size_t p = 0; p < state.presets.size(); ++p)
            if (state.presets[p].group == g)
                steps.push_back ({ listed, (int) p });
    for (int e = 0; e < state.extras.size(); ++e)
        steps.push_back ({ extra, e });
    return steps;
}

Step stepFrom (const State& state, int direction)
{
    const auto steps = cycle (state);
    const int n = (int) steps.size();

    int current = -1;
    for (int i = 0; i < n && current < 0; ++i)
    {
        const auto& s = steps[(size_t) i];
        if (s.kind != state.kind)
            continue;
        // An extra is matched by name, since `index` refers to `presets`; of equal names the first
        // wins.
        if (s.kind == defaultSound
            || (s.kind == listed && s.index == state.index)
            || (s.kind == extra && state.extras[s.index] == state.name))
            current = i;
    }
    if (current < 0)
        return steps.front();

    // The second modulo handles stepping back: with n = 4, current 0 and direction -1, -1 becomes
    // 3.
    return steps[(size_t) (((current + direction) % n + n) % n)];
}

} // namespace keldaworks::appkit::presetmenu
