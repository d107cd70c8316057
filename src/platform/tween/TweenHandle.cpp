/*
 * Forwards calls to a tween that may be gone: each locks it first, and when that fails setters do
 * nothing and queries answer false or 0. Set-up calls also pass through Configurable, which logs a
 * refusal, and return a copy of the handle either way for chaining. Kill is left to the runner.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/TweenRunner.h"

namespace tween {

TweenHandle TweenHandle::SetEase(Ease ease, float overshoot) const {
    if (auto t = Lock(); t && t->Configurable("SetEase")) {
        t->SetEase(ease, overshoot);
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (auto t = Lock(); t && t->Configurable("SetDelay")) {
        t->SetDelay(seconds);
    }
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (auto t = Lock(); t && t->Configurable("SetLoops")) {
        t->SetLoops(loops, type);
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(UpdateMode mode) const {
    if (auto t = Lock(); t && t->Configurable("SetUpdate")) {
        t->SetUpdateMode(mode);
    }
    return *this;
}

TweenHandle TweenHandle::OnStart(std::function<void()> call) const {
    if (auto t = Lock(); t && t->Configurable("OnStart")) {
        t->SetOnStart(std::move(call));
    }
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> call) const {
    if (auto t = Lock(); t && t->Configurable("OnUpdate")) {
        t->SetOnUpdate(std::move(call));
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> call) const {
    if (auto t = Lock(); t && t->Configurable("OnComplete")) {
        t->SetOnComplete(std::move(call));
    }
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    // The locked pointer keeps the tween alive until Kill returns, even if the runner lets go of
    // it.
    if (auto t = Lock()) {
        TweenRunner::Kill(*t, complete);
    }
}

bool TweenHandle::IsActive() const {
    auto t = Lock();
    if (!t || !t->IsLive()) {
        return false;
    }
    // The outermost sequence answers for all its tweens, so a nested tween counts as inactive once
    // a sibling's target is gone.
    const Tween* root = t.get();
    while (root->Parent()) {
        root = root->Parent();
    }
    return !root->TargetGone();
}

// Counts the tween's own delay: 0.5 s into the first pass after a delay of 1 s gives 1.5.
double TweenHandle::Elapsed() const {
    auto t = Lock();
    return t ? t->Position() : 0.0;
}

}  // namespace tween
