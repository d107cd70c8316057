#pragma once
#include <cstdint>

#include "platform/engine/Component.h"

namespace engine {

// Sizes its own rectangle to what its content asks for (the layout group or text on the same
// object), per axis. The typical use is a scroll view's content that grows with its list.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { kUnconstrained, kMinSize, kPreferredSize };

    ~ContentSizeFitter() override;

    FitMode HorizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode mode);

    // The layout passes, as the rebuilder calls them.
    void SetLayoutHorizontal() { FitAlongAxis(0); }
    void SetLayoutVertical() { FitAlongAxis(1); }

    uint64_t SettingsVersion() const { return settingsVersion_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FitAlongAxis(int axis);
    void SetDirty();

    FitMode horizontalFit_ = FitMode::kUnconstrained;
    FitMode verticalFit_ = FitMode::kUnconstrained;
    uint64_t settingsVersion_ = 0;
};

}  // namespace engine
