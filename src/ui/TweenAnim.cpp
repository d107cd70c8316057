#include "ui/TweenAnim.h"

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"

void TweenAnim::Start() {
    if (autoShowOnStart) {
        Play(nullptr);
    }
}

void TweenAnim::Finish(const CompletionCallback& callback) {
    if (callback) {
        callback();
    }
}

tween::TweenHandle TweenAnim::Replace(tween::TweenHandle tween) {
    tweens.KillAll();
    return tweens.Add(tween);
}

void TweenAnim::FadeCanvasGroup(float alpha, float delay, tween::Ease ease, CompletionCallback callback) {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) {
        engine::Log::Error(ClassName() + " on '" + Name() + "' needs a CanvasGroup");
        Finish(callback);  // nothing to fade; whoever waits must not wait for ever
        return;
    }
    Replace(tween::Tweens::Fade(*group, alpha, animTime)
                .SetEase(ease)
                .SetDelay(delay)
                .OnComplete([callback = std::move(callback)] { Finish(callback); }));
}

void TweenAnim::SetCanvasGroupAlpha(float alpha) {
    tweens.KillAll();
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(alpha);
        return;
    }
    engine::Log::Error(ClassName() + " on '" + Name() + "' needs a CanvasGroup");
}
