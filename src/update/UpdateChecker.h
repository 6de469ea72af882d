#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

namespace keldaworks::appkit
{

/** STAND-IN for the release check: it keeps its configuration and never runs a check. The
    real update checker replaces it. */
class UpdateChecker
{
public:
    struct Config
    {
        juce::String currentVersion;
        std::function<juce::PropertiesFile*()> settings;
    };

    explicit UpdateChecker (Config c) : config (std::move (c)) {}

    const Config& configuration() const noexcept { return config; }

private:
    Config config;
};

} // namespace keldaworks::appkit
