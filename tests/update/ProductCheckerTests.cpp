/*
 * Builds a whole processor and looks at the update checker it owns: first the configuration it was
 * given, then the result of a check when no endpoint is built in. Both tests look for the check
 * time in the processor's own settings file, so they need that key to be absent beforehand.
 */
#include "CheckerTestSupport.h"

#include "processor/LumeralProcessor.h"

#include <gtest/gtest.h>

TEST (ProductUpdateChecker, ConfiguredForThisProductAndIdleUntilAsked)
{
    lumeral::LumeralProcessor processor;
    const auto& config = processor.getUpdateChecker().config();

    EXPECT_EQ (config.appName, "Lumeral");
    EXPECT_EQ (config.currentVersion, "v0.1.5");
    EXPECT_EQ (config.productKey, "lumeral");
    EXPECT_EQ (config.keyLastSeen, "updateLastSeenLatest");
    EXPECT_EQ (config.keyLastCheck, "updateLastCheckEpoch");
    EXPECT_EQ (config.keyAutoCheck, "updateAutoCheck");
    EXPECT_EQ (config.intervalMs, 86400000);
    EXPECT_EQ (config.timeoutMs, 5000);
    EXPECT_FALSE (static_cast<bool> (config.requestFactory));
    ASSERT_TRUE (static_cast<bool> (config.settings));
    // This compares addresses: the callable must hand out the processor's own settings file, so
    // that both see the same values.
    EXPECT_EQ (config.settings(), &processor.getSettings().file());

    // Building the processor asks nothing, so nothing about a check is recorded.
    EXPECT_FALSE (processor.getSettings().file().containsKey ("updateLastCheckEpoch"));
}

TEST (ProductUpdateChecker, WithNoEndpointBuiltInACheckReachesNothing)
{
    lumeral::LumeralProcessor processor;
    auto& checker = processor.getUpdateChecker();
    if (checker.config().endpointBase.isNotEmpty())
        GTEST_SKIP() << "this build names an update endpoint; the test would reach it";

    const auto result = lumeral::testing::checkAndWait (checker);
    ASSERT_TRUE (result.has_value());
    EXPECT_FALSE (result->reached);
    EXPECT_FALSE (result->ok);
    // A check that reaches nothing must leave no time behind, or it would count as done.
    EXPECT_FALSE (processor.getSettings().file().containsKey ("updateLastCheckEpoch"));
    EXPECT_EQ (checker.releasesPage(), checker.config().productPage);
}
