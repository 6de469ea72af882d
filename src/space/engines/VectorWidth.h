#pragma once

// Which vector instructions the DSP's loops may use, chosen when an engine is prepared.
//
// The plain forms run everywhere: SSE2 on x86-64 (which every such processor has) or scalar
// code elsewhere. On x86 processors whose operating system saves the wider registers, some
// loops also have a wide form on AVX2 (256-bit vectors), built into the same library through
// the compiler's per-function target attribute and picked at run time. A wide form does the
// very same operations in the same order as its plain one, never fused multiply-adds, so both
// give the same bits; the tests hold them to that.

#if defined(__x86_64__) || defined(__i386__)
#define KELDAWORKS_WIDE_VECTORS 1
/** Marks a function whose body may use AVX2; call it only where `VectorWidth::wide` is chosen. */
#define KELDAWORKS_WIDE_TARGET __attribute__ ((target ("avx2")))
#else
#define KELDAWORKS_WIDE_VECTORS 0
#define KELDAWORKS_WIDE_TARGET
#endif

namespace keldaworks::space::engines
{

enum class VectorWidth
{
    plain,
    wide
};

/** The widest form this machine supports, within the limit below. Not for the audio thread (the
    first call asks the processor); engines ask it in prepare and keep the answer. */
VectorWidth chosenVectorWidth() noexcept;

/** Keeps prepare calls from here on to `widest` (tests compare the forms this way; a benchmark
    measures the plain form). */
void limitVectorWidth (VectorWidth widest) noexcept;

} // namespace keldaworks::space::engines
