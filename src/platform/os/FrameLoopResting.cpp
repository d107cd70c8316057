#include "platform/engine/Idle.h"
#include "platform/engine/RectTransform.h"
#include "platform/os/FrameLoop.h"

bool FrameLoop::Resting(uint64_t changesBefore) {
    return engine::Idle::Asleep() && !engine::Idle::Moving() && engine::RectTransform::ChangeCount() == changesBefore;
}
