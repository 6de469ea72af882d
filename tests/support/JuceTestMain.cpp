#include "IsolatedHome.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    // The home folder is switched before JUCE starts, so every settings path JUCE resolves
    // lands in the temporary one.
    const lumeral::testing::IsolatedHome home;
    ::testing::InitGoogleTest (&argc, argv);

    // The test thread is the message thread for the whole run.
    const juce::ScopedJuceInitialiser_GUI juce;
    const int result = RUN_ALL_TESTS();
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
