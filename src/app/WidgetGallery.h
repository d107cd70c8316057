#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {
class GameObject;
class Scene;
}

namespace app {

// A scene of its own that shows the engine's widgets at work: images (plain, sliced, rotated),
// texts with outline, colour tags and best fit, a button with a click counter, a slider, a
// toggle, an input field and a scroll view with a recycling list. For looking at them and for
// tests; open it with --scene WidgetGallery.
class WidgetGallery : public engine::Component {
public:
    static constexpr const char* kSceneName = "WidgetGallery";
    static void Build(engine::Scene& scene);

    // Other parts of the game add their widgets to the gallery: each extension runs at the end of
    // Build with the gallery's root. Adding again under the same name replaces it.
    using Extension = std::function<void(engine::GameObject& root)>;
    static void AddExtension(const std::string& name, Extension extension);

    int Clicks() const { return clicks_; }
    void Keep(engine::Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }
    void CountClick() { ++clicks_; }

private:
    std::vector<engine::Subscription> subscriptions_;
    int clicks_ = 0;
};

}  // namespace app
