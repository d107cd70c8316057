/*
 * Builds a sequence's timeline through a weak handle. An item gets its time on the timeline and is
 * placed once Open has found that the sequence still exists and can be changed. Calls on a
 * sequence that is gone change nothing, and the building calls return a copy of the handle so that
 * they can be chained.
 */
#include "platform/tween/SequenceHandle.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/tween/TweenRunner.h"

namespace tween {

std::shared_ptr<SequenceTween> SequenceHandle::Open(const char* what) const {
    auto sequence = sequence_.lock();
    if (!sequence || !sequence->Configurable(what)) {
        return nullptr;
    }
    return sequence;
}

void SequenceHandle::Place(double at, const TweenHandle& tween, const char* what) const {
    auto sequence = Open(what);
    auto child = tween.Lock();
    if (!sequence) {
        return;
    }
    // A sequence placed in itself would become its own parent, and walks up the parents, as in
    // IsLive, would not end.
    if (!child || child.get() == sequence.get() || child->IsNested() || child->Started() ||
        child->GetState() != Tween::State::kActive) {
        engine::Log::Error(std::string("Tween: ") + what +
                           " needs a fresh tween that has not started and is in no other sequence");
        return;
    }
    TweenRunner::Adopt(*child);
    sequence->Insert(at, std::move(child));
}

SequenceHandle SequenceHandle::Append(const TweenHandle& tween) const {
    if (auto s = sequence_.lock()) {
        Place(s->End(), tween, "Append");
    }
    return *this;
}

SequenceHandle SequenceHandle::Join(const TweenHandle& tween) const {
    // With A of 1 s and B of 2 s appended, the last start is 1, so C joined now runs beside B.
    // AppendInterval does not move that start; a callback does.
    if (auto s = sequence_.lock()) {
        Place(s->LastStart(), tween, "Join");
    }
    return *this;
}

SequenceHandle SequenceHandle::Insert(float at, const TweenHandle& tween) const {
    Place(at, tween, "Insert");
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    if (auto s = Open("AppendInterval")) {
        s->Extend(s->End() + std::max(0.0f, seconds));
    }
    return *this;
}

SequenceHandle SequenceHandle::AppendCallback(std::function<void()> call) const {
    if (auto s = Open("AppendCallback")) {
        s->InsertCallback(s->End(), std::move(call));
    }
    return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float at, std::function<void()> call) const {
    if (auto s = Open("InsertCallback")) {
        s->InsertCallback(at, std::move(call));
    }
    return *this;
}

float SequenceHandle::Length() const {
    // Leaves out the sequence's own delay and loops; 0 when the sequence is gone.
    auto s = sequence_.lock();
    return s ? s->Duration() : 0.0f;
}

// The base class checks and applies the setting; returning a SequenceHandle here lets Append and
// the like follow in the chain.
SequenceHandle SequenceHandle::SetDelay(float seconds) const {
    TweenHandle::SetDelay(seconds);
    return *this;
}
SequenceHandle SequenceHandle::SetLoops(int loops, LoopType type) const {
    TweenHandle::SetLoops(loops, type);
    return *this;
}
SequenceHandle SequenceHandle::SetUpdate(UpdateMode mode) const {
    TweenHandle::SetUpdate(mode);
    return *this;
}
SequenceHandle SequenceHandle::OnStart(std::function<void()> call) const {
    TweenHandle::OnStart(std::move(call));
    return *this;
}
SequenceHandle SequenceHandle::OnUpdate(std::function<void()> call) const {
    TweenHandle::OnUpdate(std::move(call));
    return *this;
}
SequenceHandle SequenceHandle::OnComplete(std::function<void()> call) const {
    TweenHandle::OnComplete(std::move(call));
    return *this;
}

}  // namespace tween
