#include "ui/BrightnessFilter.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Slider.h"
#include "ui/BrightnessSlider.h"
#include "ui/UiTestSupport.h"

namespace {

class BrightnessFilterTest : public ui_test::UiTest {
protected:
    engine::Image* MakeFilter(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* image = object->AddComponent<engine::Image>();
        image->SetColor({0.0f, 0.0f, 0.1f, 1.0f});
        object->AddComponent<BrightnessFilter>();
        return image;
    }
    engine::Slider* MakeSlider() {
        engine::GameObject* object = engine::GameObject::Create("Brightness");
        auto* slider = object->AddComponent<engine::Slider>();
        object->AddComponent<BrightnessSlider>();
        return slider;
    }
};

TEST_F(BrightnessFilterTest, AFirstRunShowsNoDimming) {
    engine::Slider* slider = MakeSlider();
    engine::Image* filter = MakeFilter("Filter");
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_FLOAT_EQ(filter->Alpha(), 0.0f);
}

TEST_F(BrightnessFilterTest, TheSliderDimsEveryScreenIncludingOnesOpenedLater) {
    engine::Slider* slider = MakeSlider();
    engine::Image* first = MakeFilter("MapFilter");
    engine::Image* second = MakeFilter("PopupFilter");
    Step();

    slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(first->Alpha(), 0.3f);
    slider->SetValue(1.0f);
    EXPECT_FLOAT_EQ(first->Alpha(), 0.6f);
    EXPECT_FLOAT_EQ(second->Alpha(), 0.6f);
    EXPECT_FLOAT_EQ(engine::KeyValueStore::GetFloat("brightness"), 1.0f);
    EXPECT_FLOAT_EQ(first->GetColor().b, 0.1f);

    engine::Image* later = MakeFilter("LaterFilter");
    Step();
    EXPECT_FLOAT_EQ(later->Alpha(), 0.6f);
}

TEST_F(BrightnessFilterTest, ADestroyedFilterStopsFollowing) {
    engine::Slider* slider = MakeSlider();
    engine::Image* filter = MakeFilter("Filter");
    Step();
    engine::GameObject::Destroy(filter->GetComponent<BrightnessFilter>());
    Step();
    slider->SetValue(1.0f);
    EXPECT_FLOAT_EQ(filter->Alpha(), 0.0f);
}

}  // namespace
