#pragma once

#include <juce_core/juce_core.h>

#include <string_view>

namespace keldaworks::appkit
{

/** What the kit knows of the product it serves: constant texts (views of static UTF-8 text) and
    the product's accent colour, shared by the header, the update checker's configuration and the
    version badge. The kit is handed one of these; it never knows the product's own classes. */
struct ProductInfo
{
    std::string_view company;          // the maker's name
    std::string_view displayName;      // the product's name as shown
    std::string_view key;              // lower-case product key
    std::string_view page;             // the product page address (a setting of the build)
    std::string_view updateKey;        // the product key sent to the update endpoint
    std::string_view applicationName;  // names the update checker and the donation link
    std::string_view reserved;         // a seventh text the kit carries; empty for this product
    juce::uint32 accent = 0;           // ARGB

    /** One of the texts as a juce::String. */
    static juce::String text (std::string_view view) { return juce::String::fromUTF8 (view.data(), (int) view.size()); }
};

} // namespace keldaworks::appkit
