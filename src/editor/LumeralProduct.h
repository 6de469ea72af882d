#pragma once

#include "appkit/ProductInfo.h"

namespace lumeral
{

/** The product's record for the kit: the header's mark, the about panel and the update checker
    name the product, its maker and its page from it. */
const keldaworks::appkit::ProductInfo& productInfo();

} // namespace lumeral
