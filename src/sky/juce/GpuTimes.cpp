#include "sky/juce/GpuTimes.h"

#include <algorithm>

namespace lumeral::sky
{

void GpuTimes::record (float milliseconds) noexcept
{
    if (count < capacity)
        times[count++] = milliseconds;
    else
        times[next] = milliseconds;
    next = (next + 1) % capacity;
}

double GpuTimes::median() const noexcept
{
    if (count == 0)
        return -1.0;
    auto copy = times;
    const auto middle = copy.begin() + static_cast<std::ptrdiff_t> (count / 2);
    std::nth_element (copy.begin(), middle, copy.begin() + static_cast<std::ptrdiff_t> (count));
    return *middle;
}

bool SlownessWatch::tooSlow (double medianMs, double time) noexcept
{
    if (! (medianMs > slowMs))
    {
        slowSince = -1.0;
        return false;
    }
    if (slowSince < 0.0)
    {
        slowSince = time;
        return false;
    }
    return time - slowSince > patience;
}

} // namespace lumeral::sky
