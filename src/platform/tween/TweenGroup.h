#pragma once
#include <vector>

#include "platform/tween/TweenHandle.h"

namespace tween {

// The tweens one owner (a component) started, so that it can kill exactly its own, for example
// when it is destroyed while its object lives on. Finished tweens are forgotten as new ones come.
class TweenGroup {
public:
    TweenGroup() = default;
    TweenGroup(const TweenGroup&) = delete;
    TweenGroup& operator=(const TweenGroup&) = delete;
    ~TweenGroup() { KillAll(); }

    // Remembers `tween` and hands it back, for chaining.
    TweenHandle Add(TweenHandle tween);
    void KillAll(bool complete = false);
    bool AnyActive() const;

private:
    std::vector<TweenHandle> tweens_;
};

}  // namespace tween
