#include "platform/tween/Tweens.h"

#include <memory>
#include <utility>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/tween/PropertyTween.h"
#include "platform/tween/TweenRunner.h"

namespace tween {
namespace {

template <typename T>
TweenHandle Start(engine::Object* target, typename PropertyTween<T>::Getter get,
                  typename PropertyTween<T>::Setter set, T end, float duration) {
    auto t = std::make_shared<PropertyTween<T>>(target, std::move(get), std::move(set), end, duration);
    TweenHandle handle{std::weak_ptr<Tween>(t)};
    TweenRunner::Add(std::move(t));
    return handle;
}

}  // namespace

TweenHandle Tweens::Scale(engine::GameObject& target, engine::Vector3 end, float duration) {
    engine::GameObject* g = &target;
    return Start<engine::Vector3>(
        g, [g] { return g->Transform().LocalScale(); }, [g](engine::Vector3 v) { g->Transform().SetLocalScale(v); },
        end, duration);
}

TweenHandle Tweens::Scale(engine::GameObject& target, float end, float duration) {
    return Scale(target, engine::Vector3{end, end, end}, duration);
}

TweenHandle Tweens::Move(engine::GameObject& target, engine::Vector2 end, float duration) {
    engine::GameObject* g = &target;
    return Start<engine::Vector2>(
        g, [g] { return g->Transform().Position(); }, [g](engine::Vector2 v) { g->Transform().SetPosition(v); }, end,
        duration);
}

TweenHandle Tweens::LocalMove(engine::GameObject& target, engine::Vector2 end, float duration) {
    engine::GameObject* g = &target;
    return Start<engine::Vector2>(
        g, [g] { return g->Transform().LocalPosition(); },
        [g](engine::Vector2 v) { g->Transform().SetLocalPosition(v); }, end, duration);
}

TweenHandle Tweens::LocalMoveX(engine::GameObject& target, float end, float duration) {
    engine::GameObject* g = &target;
    return Start<float>(
        g, [g] { return g->Transform().LocalPosition().x; },
        [g](float x) {
            auto& rt = g->Transform();
            rt.SetLocalPosition({x, rt.LocalPosition().y});
        },
        end, duration);
}

TweenHandle Tweens::AnchorPos(engine::GameObject& target, engine::Vector2 end, float duration) {
    engine::GameObject* g = &target;
    return Start<engine::Vector2>(
        g, [g] { return g->Transform().AnchoredPosition(); },
        [g](engine::Vector2 v) { g->Transform().SetAnchoredPosition(v); }, end, duration);
}

TweenHandle Tweens::AnchorPosX(engine::GameObject& target, float end, float duration) {
    engine::GameObject* g = &target;
    return Start<float>(
        g, [g] { return g->Transform().AnchoredPosition().x; },
        [g](float x) {
            auto& rt = g->Transform();
            rt.SetAnchoredPosition({x, rt.AnchoredPosition().y});
        },
        end, duration);
}

TweenHandle Tweens::AnchorPosY(engine::GameObject& target, float end, float duration) {
    engine::GameObject* g = &target;
    return Start<float>(
        g, [g] { return g->Transform().AnchoredPosition().y; },
        [g](float y) {
            auto& rt = g->Transform();
            rt.SetAnchoredPosition({rt.AnchoredPosition().x, y});
        },
        end, duration);
}

TweenHandle Tweens::Rotate(engine::GameObject& target, float endDegrees, float duration) {
    engine::GameObject* g = &target;
    return Start<float>(
        g, [g] { return g->Transform().LocalRotation(); }, [g](float d) { g->Transform().SetLocalRotation(d); },
        endDegrees, duration);
}

TweenHandle Tweens::Fade(engine::Graphic& target, float endAlpha, float duration) {
    engine::Graphic* gr = &target;
    return Start<float>(
        gr, [gr] { return gr->Alpha(); }, [gr](float a) { gr->SetAlpha(a); }, endAlpha, duration);
}

TweenHandle Tweens::Fade(engine::CanvasGroup& target, float endAlpha, float duration) {
    engine::CanvasGroup* cg = &target;
    return Start<float>(
        cg, [cg] { return cg->Alpha(); }, [cg](float a) { cg->SetAlpha(a); }, endAlpha, duration);
}

TweenHandle Tweens::Color(engine::Graphic& target, engine::Color end, float duration) {
    engine::Graphic* gr = &target;
    return Start<engine::Color>(
        gr, [gr] { return gr->GetColor(); }, [gr](engine::Color c) { gr->SetColor(c); }, end, duration);
}

TweenHandle Tweens::Float(engine::Object* target, std::function<float()> getter, std::function<void(float)> setter,
                          float end, float duration) {
    if (!getter || !setter) {
        engine::Log::Error("Tween: Float needs a getter and a setter");
        return {};
    }
    return Start<float>(target, std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::DelayedCall(float delay, std::function<void()> call, engine::Object* target) {
    auto t = std::make_shared<IntervalTween>(target);
    t->SetDelay(delay);
    t->SetOnComplete(std::move(call));
    TweenHandle handle{std::weak_ptr<Tween>(t)};
    TweenRunner::Add(std::move(t));
    return handle;
}

SequenceHandle Tweens::Sequence() {
    auto s = std::make_shared<SequenceTween>();
    SequenceHandle handle{std::weak_ptr<SequenceTween>(s)};
    TweenRunner::Add(std::move(s));
    return handle;
}

int Tweens::Kill(const engine::Object* target, bool complete) { return TweenRunner::KillTarget(target, complete); }

bool Tweens::IsTweening(const engine::Object* target) { return TweenRunner::IsTweening(target); }

void Tweens::KillAll() { TweenRunner::KillAll(); }

size_t Tweens::ActiveCount() { return TweenRunner::ActiveCount(); }

}  // namespace tween
