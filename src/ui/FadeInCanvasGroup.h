#pragma once
#include "ui/TweenAnim.h"

// Fades the object's canvas group: Play to opacity 1 (starting delay and ease), Stop to 0
// (ending delay and ease), StopInstant to 0 at once. A fade starts from the current opacity and
// replaces the one this component is running; there is no showing / hiding state.
class FadeInCanvasGroup : public TweenAnim {
public:
    void Play(CompletionCallback callback) override;
    void Stop(CompletionCallback callback) override;
    void StopInstant() override;
};
