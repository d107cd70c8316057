#include "ui/FadeInCanvasGroup.h"

void FadeInCanvasGroup::Play(CompletionCallback callback) {
    FadeCanvasGroup(1.0f, startingAnimDelay, startingEase, std::move(callback));
}

void FadeInCanvasGroup::Stop(CompletionCallback callback) {
    FadeCanvasGroup(0.0f, endingAnimDelay, endingEase, std::move(callback));
}

void FadeInCanvasGroup::StopInstant() { SetCanvasGroupAlpha(0.0f); }
