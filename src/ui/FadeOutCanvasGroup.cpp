#include "ui/FadeOutCanvasGroup.h"

void FadeOutCanvasGroup::Play(CompletionCallback callback) {
    FadeCanvasGroup(0.0f, endingAnimDelay, endingEase, std::move(callback));
}

void FadeOutCanvasGroup::Stop(CompletionCallback callback) {
    FadeCanvasGroup(1.0f, startingAnimDelay, startingEase, std::move(callback));
}

void FadeOutCanvasGroup::StopInstant() { SetCanvasGroupAlpha(1.0f); }
