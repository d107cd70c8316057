#include "ui/ShowHideFadeAnim.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"

engine::Graphic* ShowHideFadeAnim::FindGraphic() const {
    auto* graphic = GetComponent<engine::Graphic>();
    if (!graphic) {
        engine::Log::Error("ShowHideFadeAnim on '" + Name() + "' needs an image or a text");
    }
    return graphic;
}

void ShowHideFadeAnim::Play(CompletionCallback callback) {
    GetGameObject().SetActive(true);
    engine::Graphic* graphic = FindGraphic();
    if (!graphic) {
        Finish(callback);
        return;
    }
    graphic->SetAlpha(0.0f);
    Replace(tween::Tweens::Fade(*graphic, 1.0f, animTime)
                .SetEase(startingEase)
                .SetDelay(startingAnimDelay)
                .OnComplete([callback = std::move(callback)] { Finish(callback); }));
}

void ShowHideFadeAnim::Stop(CompletionCallback callback) {
    engine::Graphic* graphic = FindGraphic();
    if (!graphic) {
        Finish(callback);
        GetGameObject().SetActive(false);
        return;
    }
    Replace(tween::Tweens::Fade(*graphic, 0.0f, animTime)
                .SetEase(endingEase)
                .SetDelay(endingAnimDelay)
                .OnComplete([self = engine::Ref<ShowHideFadeAnim>(this), callback = std::move(callback)] {
                    Finish(callback);
                    if (self) {  // the callback may have destroyed us
                        self->GetGameObject().SetActive(false);
                    }
                }));
}

void ShowHideFadeAnim::StopInstant() {
    tweens.KillAll();
    if (engine::Graphic* graphic = FindGraphic()) {
        graphic->SetAlpha(0.0f);
    }
}
