#include "platform/engine/Idle.h"

namespace engine {

void Idle::Wake() {
    idleSeconds_ = 0.0;
    ++wakes_;
    if (wakeListener_ != nullptr) {
        wakeListener_();
    }
}

void Idle::Pass(double unscaledSeconds) {
    if (unscaledSeconds > 0.0 && !Asleep()) {
        idleSeconds_ += unscaledSeconds;
    }
}

void Idle::Reset() {
    idleSeconds_ = 0.0;
    moving_ = false;
}

}  // namespace engine
