#pragma once

// Runs a test's engines in the plain or the wide vector form (see space/engines/VectorWidth.h).

#include "space/engines/VectorWidth.h"

namespace lumeral::testing
{

using keldaworks::space::engines::VectorWidth;

/** Engines prepared while it lives use at most `widest`; afterwards the machine's best again. */
class VectorWidthLimit
{
public:
    explicit VectorWidthLimit (VectorWidth widest) noexcept { keldaworks::space::engines::limitVectorWidth (widest); }
    ~VectorWidthLimit() { keldaworks::space::engines::limitVectorWidth (VectorWidth::wide); }
    VectorWidthLimit (const VectorWidthLimit&) = delete;
    VectorWidthLimit& operator= (const VectorWidthLimit&) = delete;
};

} // namespace lumeral::testing
