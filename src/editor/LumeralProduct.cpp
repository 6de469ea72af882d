/*
 * Builds one constant product record on first use and hands every caller a reference to that same
 * object.
 */
#include "editor/LumeralProduct.h"

#ifndef LUMERAL_PRODUCT_PAGE
 #define LUMERAL_PRODUCT_PAGE ""
#endif

namespace lumeral
{

const keldaworks::appkit::ProductInfo& productInfo()
{
    static const keldaworks::appkit::ProductInfo record {
        "Tallowmere", "Lumeral", "lumeral", LUMERAL_PRODUCT_PAGE, "lumeral", "Lumeral", "", 0xff9778ff
    };
    return record;
}

} // namespace lumeral
