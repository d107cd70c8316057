#pragma once
#include <cstddef>
#include <functional>

#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Graphic;
class Object;
}  // namespace engine

namespace tween {

// The tweening library. Every factory starts a tween at once and returns its handle:
//
//   Tweens::Scale(button, 1.1f, 0.3f).SetEase(Ease::kOutBack).SetDelay(0.25f).OnComplete(done);
//   Tweens::Fade(canvasGroup, 0.0f, 0.5f).SetUpdate(UpdateMode::kUnscaled);
//   Tweens::Scale(star, 1.1f, 0.5f).SetLoops(-1, LoopType::kYoyo);
//   Tweens::Sequence().Append(Tweens::AnchorPosX(face, x + 10, 0.1f))
//                     .Append(Tweens::AnchorPosX(face, x, 0.1f)).AppendCallback(done);
//   Tweens::Kill(&button);        // or Tweens::Kill(&button, true) to jump to the end
//
// Values: a tween goes from the value its target has when its delay ends to the end value given.
// What it shows depends only on the time since it started counting, so frame steps that add up
// to the same time give the same value. Time counts from the frame after the one the tween was
// made in (game time by default; SetUpdate picks real time or the fixed step).
// Targets: a tween on a GameObject animates its RectTransform; Kill, Complete and IsTweening
// take the same object (the GameObject, the Graphic or the CanvasGroup). A tween whose target is
// destroyed is killed silently, without callbacks, and never touches the freed object.
// Callbacks run on the main thread inside the frame; an exception in one is logged.
class Tweens {
public:
    // Local scale of the target's rectangle (a float: the same on all three axes).
    static TweenHandle Scale(engine::GameObject& target, engine::Vector3 end, float duration);
    static TweenHandle Scale(engine::GameObject& target, float end, float duration);
    // World (screen) position of the rectangle's pivot.
    static TweenHandle Move(engine::GameObject& target, engine::Vector2 end, float duration);
    // Position of the pivot in the parent's space, and its x alone.
    static TweenHandle LocalMove(engine::GameObject& target, engine::Vector2 end, float duration);
    static TweenHandle LocalMoveX(engine::GameObject& target, float end, float duration);
    // Anchored position, and its x or y alone (the other coordinate is left free).
    static TweenHandle AnchorPos(engine::GameObject& target, engine::Vector2 end, float duration);
    static TweenHandle AnchorPosX(engine::GameObject& target, float end, float duration);
    static TweenHandle AnchorPosY(engine::GameObject& target, float end, float duration);
    // Local rotation in degrees about the screen axis, as plain numbers (no shortest-way wrap).
    static TweenHandle Rotate(engine::GameObject& target, float endDegrees, float duration);
    // Opacity of a graphic (image or text) or of a canvas group.
    static TweenHandle Fade(engine::Graphic& target, float endAlpha, float duration);
    static TweenHandle Fade(engine::CanvasGroup& target, float endAlpha, float duration);
    // Colour (with its alpha) of a graphic, a text's included.
    static TweenHandle Color(engine::Graphic& target, engine::Color end, float duration);
    // Any float through a getter and a setter, owned by `target` (they are only called while it
    // lives). A null target means the caller keeps the getter and setter valid until the end.
    static TweenHandle Float(engine::Object* target, std::function<float()> getter,
                             std::function<void(float)> setter, float end, float duration);
    // Calls `call` after `delay` seconds; with a target, only if the target still lives.
    static TweenHandle DelayedCall(float delay, std::function<void()> call, engine::Object* target = nullptr);
    // An empty sequence to place tweens and callbacks on (see SequenceHandle).
    static SequenceHandle Sequence();

    // Kills every tween on `target` (and every sequence holding one); with `complete` each first
    // jumps to its end and runs its completion callback. Returns how many were running.
    static int Kill(const engine::Object* target, bool complete = false);
    static int Complete(const engine::Object* target) { return Kill(target, true); }
    static bool IsTweening(const engine::Object* target);
    static void KillAll();
    // Tweens running or waiting (a sequence counts once).
    static size_t ActiveCount();
};

}  // namespace tween
