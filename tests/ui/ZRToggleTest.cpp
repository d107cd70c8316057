#include "ui/ZRToggle.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Toggle.h"
#include "ui/UiTestSupport.h"

namespace {

// A setting kept in the store, as a game toggle would keep one.
class StoredToggle : public ZRToggle {
public:
    bool GetCurrentValue() override { return engine::KeyValueStore::GetInt("test_setting", 1) == 1; }
    void SetValue(bool isSelected) override { engine::KeyValueStore::SetInt("test_setting", isSelected ? 1 : 0); }
};

class ZRToggleTest : public ui_test::UiTest {
protected:
    void Make() {
        engine::GameObject* object = engine::GameObject::Create("Setting");
        image = object->AddComponent<engine::Image>();
        image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
        toggle = object->AddComponent<engine::Toggle>();
        object->AddComponent<StoredToggle>();
        Step();
    }
    engine::Image* image = nullptr;
    engine::Toggle* toggle = nullptr;
};

TEST_F(ZRToggleTest, StartsFromTheStoredValue) {
    engine::KeyValueStore::SetInt("test_setting", 0);
    Make();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FLOAT_EQ(image->Alpha(), 0.3f);
}

TEST_F(ZRToggleTest, AChangeIsStoredDimsTheImageAndClicks) {
    Make();
    ASSERT_TRUE(toggle->IsOn());
    EXPECT_FLOAT_EQ(image->Alpha(), 1.0f);

    toggle->SetIsOn(false);

    EXPECT_EQ(engine::KeyValueStore::GetInt("test_setting", -1), 0);
    const engine::Color color = image->GetColor();
    EXPECT_FLOAT_EQ(color.a, 0.3f);
    EXPECT_FLOAT_EQ(color.r, 0.2f);
    EXPECT_FLOAT_EQ(color.g, 0.4f);
    EXPECT_FLOAT_EQ(color.b, 0.6f);
    EXPECT_EQ(audio.Count("button_press"), 1);

    toggle->SetIsOn(true);
    EXPECT_EQ(engine::KeyValueStore::GetInt("test_setting", -1), 1);
    EXPECT_FLOAT_EQ(image->Alpha(), 1.0f);
}

TEST_F(ZRToggleTest, ADestroyedSettingNoLongerListens) {
    Make();
    engine::GameObject::Destroy(toggle->GetComponent<StoredToggle>());
    Step();
    toggle->SetIsOn(false);
    EXPECT_EQ(engine::KeyValueStore::GetInt("test_setting", -1), -1);
}

}  // namespace
