#include "platform/os/Browser.h"

#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "support/EngineTest.h"

namespace {

class BrowserTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Browser::SetLauncher([this](const std::vector<std::string>& arguments) {
            launches.push_back(arguments);
            return true;
        });
    }
    void TearDown() override {
        Browser::SetLauncher({});
        EngineTest::TearDown();
    }
    std::vector<std::vector<std::string>> launches;
};

TEST_F(BrowserTest, OnlyWebAddressesAreOpenedEachAsOneArgument) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"HTTP://example.com", true},
        {"https://example.com/a?b=c&d=e;f$(g)", true},  // shell characters are just characters
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.com", false},
        {"https://example.com/\nrm -rf", false},
        {"", false},
    };
    for (const Case& c : cases) {
        launches.clear();
        EXPECT_EQ(Browser::Open(c.url), c.opened) << c.url;
        if (c.opened) {
            ASSERT_EQ(launches.size(), 1u) << c.url;
            EXPECT_EQ(launches[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launches.empty()) << c.url;
        }
    }
    EXPECT_TRUE(Logged("scheme \"javascript\""));
    EXPECT_FALSE(Logged("rm -rf"));  // refused text never reaches the log
}

}  // namespace
