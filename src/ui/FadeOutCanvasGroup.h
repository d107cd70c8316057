#pragma once
#include "ui/TweenAnim.h"

// The mirror of FadeInCanvasGroup, for things that make way: Play fades the canvas group to 0
// (ending delay and ease), Stop back to 1 (starting delay and ease), StopInstant to 1 at once.
class FadeOutCanvasGroup : public TweenAnim {
public:
    void Play(CompletionCallback callback) override;
    void Stop(CompletionCallback callback) override;
    void StopInstant() override;
};
