/*
 * Runs the GoogleTest suite inside a temporary home that outlives every test.
 */
#include "IsolatedHome.h"

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    const lumeral::testing::IsolatedHome home;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
