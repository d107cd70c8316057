#include "play/TutorialPointerAnim.h"

#include <cmath>
#include <cstdio>

#include "core/Yielders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Idle.h"
#include "platform/tween/Tweens.h"

using engine::Vector2;

namespace {

std::string HexColor(engine::Color color) {
    auto part = [](float v) { return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", part(color.r), part(color.g), part(color.b), part(color.a));
    return buffer;
}

}  // namespace

void TutorialPointerAnim::SetDefaultProperties() {
    if (!hasPointerScale_ && pointer) {
        pointerScale_ = pointer->Transform().LocalScale();
        hasPointerScale_ = true;
    }
}

void TutorialPointerAnim::PlayAnim() {
    if (IsAnimating()) {
        return;
    }
    SetDefaultProperties();
    targets_ = targetsProvider ? targetsProvider() : std::vector<Target>();
    if (targets_.empty() || !pointer) {
        return;  // nothing to point at (no suggestion for this word)
    }
    routine_ = StartCoroutine(Point());
}

void TutorialPointerAnim::StopAnim() {
    if (routine_ != 0) {
        StopCoroutine(routine_);
        routine_ = 0;
    }
    tweens_.KillAll();
    current_ = -1;
    if (pointer && hasPointerScale_) {
        pointer->Transform().SetLocalScale(pointerScale_);
    }
    SetShown(false);
}

void TutorialPointerAnim::OnDisable() { StopAnim(); }

Vector2 TutorialPointerAnim::CentreOf(const engine::GameObject& object) {
    const auto corners = object.Transform().WorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

void TutorialPointerAnim::SetShown(bool shown) {
    if (pointer) {
        pointer->SetActive(shown);
    }
    if (captionRoot) {
        captionRoot->SetActive(shown && caption);
    }
}

std::string TutorialPointerAnim::CaptionText(const std::vector<Target>& targets, int highlighted,
                                             engine::Color highlight) {
    std::string text;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].label.empty()) {
            continue;
        }
        if (!text.empty()) {
            text += ' ';
        }
        if (static_cast<int>(i) == highlighted) {
            text += "<color=" + HexColor(highlight) + ">" + targets[i].label + "</color>";
        } else {
            text += targets[i].label;
        }
    }
    return text;
}

void TutorialPointerAnim::ShowCaption(int highlighted) {
    if (caption) {
        caption->SetText(CaptionText(targets_, highlighted, highlightColor));
    }
}

bool TutorialPointerAnim::PointingAtNext() const { return nextTarget && pointAtNext && pointAtNext(); }

engine::Routine TutorialPointerAnim::TapAt(Vector2 at, int target, bool& placed) {
    if (!placed) {
        pointer->Transform().SetPosition(at);
        SetShown(true);
        placed = true;
    } else {
        tweens_.Add(tween::Tweens::Move(*pointer, at, kMoveTime).SetEase(tween::Ease::kOutQuad));
        co_await Yielders::Get(kMoveTime);
    }
    current_ = target;
    ShowCaption(target);
    tweens_.Add(tween::Tweens::Scale(*pointer, pointerScale_ * kTapScale, kTapTime).SetLoops(2, tween::LoopType::kYoyo));
    co_await Yielders::Get(kTapTime * 2.0f + kHoldTime);
}

engine::Routine TutorialPointerAnim::Point() {
    // The targets' layouts settle in the frame they are first drawn.
    co_await engine::NextFrame{};
    bool placed = false;
    for (;;) {
        // A sleeping game's hand stays where its round ended until input wakes the game.
        while (engine::Idle::Asleep()) {
            co_await engine::NextFrame{};
        }
        if (PointingAtNext()) {
            co_await TapAt(CentreOf(*nextTarget), -1, placed);
            continue;
        }
        for (size_t i = 0; i < targets_.size() && !PointingAtNext(); ++i) {
            const engine::GameObject* target = targets_[i].object.Get();
            if (!target || !pointer) {
                continue;
            }
            co_await TapAt(CentreOf(*target), static_cast<int>(i), placed);
        }
        current_ = -1;
        ShowCaption(-1);
        if (!PointingAtNext()) {
            co_await Yielders::Get(kRoundPause);
        }
    }
}
