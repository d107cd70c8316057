#pragma once
#include "platform/engine/Component.h"

// Shows a button that cannot be pressed as faded (the rating's submit before a star is chosen),
// through the canvas group on the same object.
class DimWhenDisabled : public engine::Component {
public:
    static constexpr float kDisabledAlpha = 0.45f;

protected:
    void LateUpdate() override;

private:
    int shown_ = -1;  // the interactable state last drawn; -1 before the first frame
};
