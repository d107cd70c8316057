/*
 * Keeps handles to started tweens, dropping inactive ones at each Add so that the list does not
 * grow with tweens long finished.
 */
#include "platform/tween/TweenGroup.h"

#include <algorithm>

namespace tween {

TweenHandle TweenGroup::Add(TweenHandle tween) {
    std::erase_if(tweens_, [](const TweenHandle& t) { return !t.IsActive(); });
    tweens_.push_back(tween);
    return tween;
}

void TweenGroup::KillAll(bool complete) {
    auto tweens = std::move(tweens_);  // completions may add new tweens to this group
    // A moved-from vector has no promised contents, so it is emptied before a completion can add
    // to it.
    tweens_.clear();
    for (const TweenHandle& t : tweens) {
        t.Kill(complete);
    }
}

bool TweenGroup::AnyActive() const {
    return std::any_of(tweens_.begin(), tweens_.end(), [](const TweenHandle& t) { return t.IsActive(); });
}

}  // namespace tween
