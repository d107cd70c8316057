#include "platform/engine/Slider.h"

#include <gtest/gtest.h>

#include "platform/engine/InputTestSupport.h"

using namespace engine;
using input_test::Box;

namespace {

// A slider 600 wide in the middle of the screen (x from 240 to 840) with a fill and a handle that
// move inside stretched areas.
class SliderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = Box("Slider", nullptr, {540, 960}, {600, 60});
        slider = root->AddComponent<Slider>();
        fill = Stretched("Fill", Stretched("FillArea", root));
        handle = Box("Handle", Stretched("HandleArea", root), {540, 960}, {40, 80});
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        sub = slider->onValueChanged.Subscribe([this](float v) { values.push_back(v); });
    }
    static GameObject* Stretched(const std::string& name, GameObject* parent) {
        GameObject* g = GameObject::Create(name, parent);
        g->Transform().SetAnchors({0, 0}, {1, 1});
        g->Transform().SetSizeDelta({0, 0});
        return g;
    }

    Slider* slider = nullptr;
    GameObject* fill = nullptr;
    GameObject* handle = nullptr;
    Subscription sub;
    std::vector<float> values;
};

TEST_F(SliderTest, APressJumpsToThePointAndADragFollowsItWithinTheEnds) {
    Input::QueuePointerDown({390, 960});
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_FLOAT_EQ(fill->Transform().AnchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(handle->Transform().AnchorMin().x, 0.25f);
    Input::QueuePointerMove({690, 990});
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    Input::QueuePointerMove({1000, 990});
    Input::QueuePointerUp({1000, 990});
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1.0f}));
}

TEST_F(SliderTest, TakingTheHandleOffCentreDoesNotMakeItJump) {
    slider->SetValue(0.5f);
    values.clear();
    Input::QueuePointerDown({550, 960});
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    Input::QueuePointerMove({610, 960});
    Step();
    EXPECT_NEAR(slider->Value(), 0.6f, 1e-5f);
}

TEST_F(SliderTest, ValuesAreClampedRoundedForWholeNumbersAndNotifiedOnlyOnChange) {
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    values.clear();
    slider->SetValue(3.4f);
    slider->SetValue(3.2f);  // still 3
    slider->SetValue(42.0f);
    slider->SetValueWithoutNotify(5.0f);
    EXPECT_EQ(values, (std::vector<float>{3.0f, 10.0f}));
    EXPECT_FLOAT_EQ(slider->Value(), 5.0f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.5f);
}

TEST_F(SliderTest, ReversedDirectionsMeasureFromTheOtherEnd) {
    slider->SetDirection(Slider::Direction::kRightToLeft);
    Input::QueueTap({390, 960});
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    EXPECT_FLOAT_EQ(fill->Transform().AnchorMin().x, 0.25f);
    EXPECT_FLOAT_EQ(fill->Transform().AnchorMax().x, 1.0f);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresPressesAndDrags) {
    slider->SetInteractable(false);
    input_test::Drag({390, 960}, {800, 960}, 5);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_TRUE(values.empty());
}

}  // namespace
