#include "platform/engine/Toggle.h"

#include <gtest/gtest.h>

#include "platform/engine/InputTestSupport.h"
#include "platform/engine/ToggleGroup.h"

using namespace engine;
using input_test::Box;

namespace {

class ToggleTest : public testing_support::EngineTest {
protected:
    Toggle* MakeToggle(const std::string& name, Vector2 at) {
        GameObject* g = Box(name, nullptr, at, {100, 100});
        auto* toggle = g->AddComponent<Toggle>();
        toggle->SetGraphic(Box("Check", g, at, {60, 60})->GetComponent<Image>());
        subs.push_back(toggle->onValueChanged.Subscribe([this, name](bool on) { log.push_back(name + (on ? "+" : "-")); }));
        return toggle;
    }
    static void Tap(Vector2 at) {
        Input::QueueTap(at);
        Step();
    }
    std::vector<Subscription> subs;
    std::vector<std::string> log;
};

TEST_F(ToggleTest, ATapFlipsItAndTheCheckMarkFollows) {
    Toggle* t = MakeToggle("t", {540, 960});
    EXPECT_FALSE(t->GetGraphic()->IsEnabled());
    Tap({540, 960});
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(t->GetGraphic()->IsEnabled());
    Tap({540, 960});
    EXPECT_FALSE(t->IsOn());
    t->SetIsOnWithoutNotify(true);
    EXPECT_EQ(log, (std::vector<std::string>{"t+", "t-"}));
    t->SetInteractable(false);
    Tap({540, 960});
    EXPECT_TRUE(t->IsOn());
}

TEST_F(ToggleTest, InAGroupOneIsOnAtATime) {
    auto* group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("a", {300, 960});
    Toggle* b = MakeToggle("b", {700, 960});
    a->SetGroup(group);
    b->SetGroup(group);
    Tap({300, 960});
    Tap({700, 960});
    EXPECT_FALSE(a->IsOn());
    EXPECT_TRUE(b->IsOn());
    Tap({700, 960});  // the one that is on stays on
    EXPECT_TRUE(b->IsOn());
    group->SetAllowSwitchOff(true);
    Tap({700, 960});
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+", "b-"}));
}

}  // namespace
