#include "space/engines/VectorWidth.h"

#include <atomic>

namespace keldaworks::space::engines
{
namespace
{
std::atomic<VectorWidth> limit { VectorWidth::wide };

bool machineRunsWideVectors() noexcept
{
#if KELDAWORKS_WIDE_VECTORS
    // The compiler's own check also asks whether the operating system saves the 256-bit
    // registers, without which AVX2 instructions fault.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0;
#else
    return false;
#endif
}
} // namespace

VectorWidth chosenVectorWidth() noexcept
{
    static const bool wideRuns = machineRunsWideVectors();
    return wideRuns && limit.load (std::memory_order_relaxed) == VectorWidth::wide ? VectorWidth::wide : VectorWidth::plain;
}

void limitVectorWidth (VectorWidth widest) noexcept
{
    limit.store (widest, std::memory_order_relaxed);
}

} // namespace keldaworks::space::engines
