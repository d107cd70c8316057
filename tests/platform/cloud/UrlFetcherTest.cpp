#include "platform/cloud/UrlFetcher.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace {

TEST(UrlFetcherTest, AnyTimeOutASettingsFileMayGiveStillFetches) {
    testing_support::TempDir folder;
    const auto path = folder.Path() / "config.json";
    std::ofstream(path) << R"({"starting_coins":7})";
    // Run under the sanitizers, a conversion of such a number to milliseconds would stop here.
    for (const double seconds : {1e300, 3.0e9, 2147483.0}) {
        UrlFetcher::Options options;
        options.connectTimeoutSeconds = seconds;
        options.totalTimeoutSeconds = seconds;
        const std::atomic<bool> cancel{false};
        const UrlFetcher::Result result = UrlFetcher::Fetch("file://" + path.string(), options, cancel);
        EXPECT_TRUE(result.ok) << seconds << ": " << result.error;
        EXPECT_EQ(result.body, R"({"starting_coins":7})") << seconds;
    }
}

}  // namespace
