#pragma once
#include "ui/TweenAnim.h"

namespace engine {
class Graphic;
}

// Shows and hides the object with its graphic's opacity: Play activates the object and fades the
// graphic in from 0, Stop fades it out and then deactivates the object (after the callback),
// StopInstant makes it transparent at once and leaves it active.
class ShowHideFadeAnim : public TweenAnim {
public:
    void Play(CompletionCallback callback) override;
    void Stop(CompletionCallback callback) override;
    void StopInstant() override;

private:
    engine::Graphic* FindGraphic() const;
};
