#include "platform/engine/Component.h"

#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/Idle.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeName.h"
#include "platform/engine/World.h"

namespace engine {

Component::~Component() {
    Scheduler::StopAll(this);
    Scheduler::CancelInvokes(this);
    World::Unregister(this);
}

RectTransform& Component::GetRectTransform() const { return gameObject_->Transform(); }

const std::string& Component::Name() const { return gameObject_->Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (!gameObject_ || !gameObject_->IsLive() || !gameObject_->ActiveInHierarchy()) {
        return;
    }
    if (enabled) {
        World::Awaken(this);
        World::CallEnable(this);
    } else {
        World::CallDisable(this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->IsLive() && gameObject_->ActiveInHierarchy() && !destroyed_;
}

std::string Component::ClassName() const {
    return ShortTypeName(typeid(*this));
}

CoroutineId Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->ActiveInHierarchy() || destroyed_) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (gameObject_ ? gameObject_->Name() : std::string("?")) + "' is inactive!");
        return 0;
    }
    return Scheduler::Start(this, std::move(routine));
}

void Component::StopCoroutine(CoroutineId id) { Scheduler::Stop(id); }
void Component::StopAllCoroutines() { Scheduler::StopAll(this); }

InvokeId Component::Invoke(std::function<void()> call, float delay) {
    return Scheduler::Invoke(this, std::move(call), delay);
}
InvokeId Component::InvokeRepeating(std::function<void()> call, float delay, float repeatRate) {
    return Scheduler::Invoke(this, std::move(call), delay, repeatRate);
}
InvokeId Component::InvokeAmbient(std::function<void()> call, float delay, float repeatRate) {
    return InvokeRepeating(
        [call = std::move(call)] {
            if (!Idle::Asleep()) {
                call();
            }
        },
        delay, repeatRate);
}
void Component::CancelInvoke(InvokeId id) { Scheduler::CancelInvoke(id); }
void Component::CancelInvoke() { Scheduler::CancelInvokes(this); }
bool Component::IsInvoking() const { return Scheduler::IsInvoking(this); }

}  // namespace engine
