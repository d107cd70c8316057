#include "platform/engine/Graphic.h"

#include "platform/engine/RectTransform.h"

namespace engine {

uint64_t Graphic::ChangeCount() { return RectTransform::ChangeCount(); }
void Graphic::MarkChanged() { RectTransform::MarkChanged(); }

void Graphic::SetColor(Color color) {
    if (color == color_) {
        return;
    }
    color_ = color;
    MarkChanged();
}

}  // namespace engine
