#include "ui/InitialScene.h"

#include "core/Yielders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/tween/Tweens.h"
#include "services/AdsManager.h"
#include "services/SceneSwitcher.h"
#include "services/SoundsManager.h"

void InitialScene::Start() {
    for (const auto& dot : dots) {
        dotScales_.push_back(dot ? dot->Transform().LocalScale() : engine::Vector3{1.0f, 1.0f, 1.0f});
    }
    PlayDotsAnim(0);
    Invoke([this] { BaseStart(); }, kServicesDelay);
}

void InitialScene::PlayDotsAnim(size_t index) {
    if (dots.empty() || logoStarted_) {
        return;
    }
    index %= dots.size();
    engine::GameObject* dot = dots[index].Get();
    if (!dot) {
        return;
    }
    const engine::Vector3 normal = dotScales_[index];
    engine::Ref<InitialScene> self(this);
    dotTweens_.Add(tween::Tweens::Scale(*dot, normal * kDotScale, kDotTime).OnComplete([self, index] {
        if (InitialScene* alive = self.Get()) {
            alive->PlayDotsAnim(index + 1);
        }
    }));
    dotTweens_.Add(tween::Tweens::Scale(*dot, normal, kDotTime).SetDelay(kDotTime));
}

void InitialScene::StopDots() {
    dotTweens_.KillAll();
    for (const auto& dot : dots) {
        if (engine::GameObject* d = dot.Get()) {
            tween::Tweens::Kill(d);
            d->SetActive(false);
        }
    }
    if (engine::GameObject* label = loadingLabel.Get()) {
        label->SetActive(false);
    }
}

void InitialScene::OnInitialized() {
    if (logoStarted_) {
        return;
    }
    logoStarted_ = true;
    StartCoroutine(LogoAnimation());
}

engine::Routine InitialScene::LogoAnimation() {
    // The logo is not hidden first: a splash that shows it from its first frame keeps it, and the
    // fall and the fade below only bring in a logo that is not yet in place.
    StopDots();
    if (engine::Image* black = blackImage.Get()) {
        logoTweens_.Add(tween::Tweens::Fade(*black, 0.0f, kBlackFadeTime));
    }
    co_await Yielders::Get(kBeforeFall);

    SoundsManager::PlaySplashSound();
    engine::GameObject* falling = fallingAnimIOS.Get();
    engine::GameObject* target = fallingAnimAndroid.Get();
    if (falling && target) {
        logoTweens_.Add(tween::Tweens::AnchorPosY(*falling, target->Transform().AnchoredPosition().y, kFallTime));
        falling->SetActive(true);
    }
    if (engine::Image* logo = logoImage.Get()) {
        logoTweens_.Add(tween::Tweens::Fade(*logo, 1.0f, kLogoFadeTime).SetDelay(kLogoFadeDelay));
    }
    co_await Yielders::Get(kAfterFall);

    AdsManager::AskForConsentDialog([] { SceneSwitcher::LoadScene(SceneSwitcher::mapScene, 0.0f); });
}

void InitialScene::OnDestroy() {
    dotTweens_.KillAll();
    logoTweens_.KillAll();
    ZRMenu::OnDestroy();
}
