#include "platform/engine/CanvasGroup.h"

#include <algorithm>

#include "platform/engine/RectTransform.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha == alpha_) {
        return;
    }
    alpha_ = alpha;
    RectTransform::MarkChanged();
}

}  // namespace engine
