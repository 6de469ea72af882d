#include "appkit/InputPickerSeam.h"

namespace keldaworks::appkit
{

namespace
{
// Written and read on the message thread only.
InputPickerSeam* current = nullptr;
}

InputPickerSeam* InputPickerSeam::installed() noexcept
{
    return current;
}

void InputPickerSeam::install (InputPickerSeam* seam) noexcept
{
    current = seam;
}

} // namespace keldaworks::appkit
