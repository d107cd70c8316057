#include <gtest/gtest.h>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "services/StartupFixture.h"

namespace {

using services_test::StartupFixture;

class InitializorTest : public StartupFixture {};

TEST_F(InitializorTest, TheAdsReportEndsTheStartUpAfterTheConfiguration) {
    ReportAdsWhenFetched();
    auto initialized = Initializor::OnInitialized().Subscribe([this] {
        trace.push_back(Initializor::IsInitialized() ? "initialized (already set)" : "initialized");
    });
    Initializor::Initialize();
    EXPECT_FALSE(Initializor::IsInitialized());
    StepUntil([] { return Initializor::IsInitialized(); });

    EXPECT_EQ(trace, (std::vector<std::string>{"fetched", "ads initialised", "initialized"}));
    EXPECT_TRUE(Initializor::IsInitialized());
    EXPECT_TRUE(AnalyticsManager::isFirebaseInitialized);
    EXPECT_TRUE(Logged("Firebase Initialized"));
    EXPECT_TRUE(Logged("ZR refreshRate= 60"));
    EXPECT_FALSE(Logged(Initializor::kAdsReportTimeoutLog));

    // Done: a later call reports at once and starts nothing.
    trace.clear();
    Initializor::Initialize();
    EXPECT_EQ(trace, std::vector<std::string>{"initialized (already set)"});
}

TEST_F(InitializorTest, AStartUpUnderWayIsNotStartedTwice) {
    ReportAdsWhenFetched();
    int raised = 0;
    auto initialized = Initializor::OnInitialized().Subscribe([&] { ++raised; });
    Initializor::Initialize();
    Initializor::Initialize();
    Step(1, kStep);
    Initializor::Initialize();
    StepUntil([] { return Initializor::IsInitialized(); });
    Step(10, kStep);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "fetched"), 1);
}

TEST_F(InitializorTest, WithoutTheAdsReportTheStartUpGoesOnAfterABoundedWait) {
    TraceFetched();
    int raised = 0;
    auto initialized = Initializor::OnInitialized().Subscribe([&] { ++raised; });
    Initializor::Initialize();
    StepUntil([this] { return !trace.empty(); });
    ASSERT_EQ(trace, std::vector<std::string>{"fetched"});
    const double fetchedAt = engine::Time::UnscaledTime();

    const int framesToWait = static_cast<int>(Initializor::kAdsReportTimeout / kStep);
    Step(framesToWait - 1, kStep);
    EXPECT_EQ(raised, 0) << "still waiting at " << engine::Time::UnscaledTime() - fetchedAt << " s";
    EXPECT_FALSE(Initializor::IsInitialized());
    Step(2, kStep);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(Initializor::IsInitialized());
    EXPECT_TRUE(Logged(Initializor::kAdsReportTimeoutLog));

    // A report that comes after all changes nothing.
    AdsManager::OnInitComplete().Raise();
    EXPECT_EQ(raised, 1);
}

TEST_F(InitializorTest, AnAdsReportInTimeCancelsTheWait) {
    TraceFetched();
    int raised = 0;
    auto initialized = Initializor::OnInitialized().Subscribe([&] { ++raised; });
    Initializor::Initialize();
    StepUntil([this] { return !trace.empty(); });
    Step(64, kStep);
    AdsManager::OnInitComplete().Raise();
    EXPECT_EQ(raised, 1);
    Step(64 * 6, kStep);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(Logged(Initializor::kAdsReportTimeoutLog));
}

struct RefreshCase {
    engine::RefreshRateRatio current;
    std::vector<engine::RefreshRateRatio> modes;
    int expected;
};

TEST_F(InitializorTest, TheTargetFrameRateIsTheDisplaysHighestMode) {
    const RefreshCase cases[] = {
        {{60000, 1001}, {{60000, 1001}, {60, 1}}, 60},   // 59.94 and 60 Hz
        {{60, 1}, {{60, 1}, {90, 1}, {60000, 1001}}, 90},
        {{120, 1}, {{60, 1}}, 120},                       // the current mode is the best
        {{143999, 1000}, {}, 143},                        // truncated, not rounded
        {{0, 0}, {}, 0},                                  // 0/0 gives 0
        {{60, 0}, {}, std::numeric_limits<int32_t>::min()},  // an infinite quotient
        {{60, 0}, {{75, 1}}, 75},                         // a listed mode beats the smallest int
        {{0, 0}, {{50, 1}}, 50},
    };
    for (const RefreshCase& c : cases) {
        engine::Screen::SetDisplayModes(c.current, c.modes);
        EXPECT_EQ(Initializor::SetHighestRefreshRate(), c.expected) << c.current.numerator << "/" << c.current.denominator;
        EXPECT_EQ(engine::Screen::TargetFrameRate(), c.expected);
        EXPECT_TRUE(Logged("ZR refreshRate= " + std::to_string(c.expected)));
    }
}

}  // namespace
