#include "platform/os/ShareToast.h"

#include <algorithm>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/l10n/LocalizationManager.h"

namespace {

constexpr float kBottomGap = 260.0f;

}  // namespace

engine::GameObject* ShareToast::Build(const std::string& message) {
    engine::GameObject* root = engine::GameObject::Create("ShareToast");
    engine::GameObject::DontDestroyOnLoad(root);
    engine::RectTransform& rect = root->Transform();
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    const engine::Rect safe = engine::Screen::SafeArea();
    rect.SetAnchoredPosition({0.0f, safe.y + kBottomGap});
    rect.SetSizeDelta({760.0f, 136.0f});
    auto* banner = root->AddComponent<engine::Image>();
    banner->SetSprite("banner");  // the board's message banner: white text on ink
    banner->SetType(engine::Image::Type::kSliced);
    banner->SetRaycastTarget(false);  // taps go through to the game
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);

    engine::GameObject* label = engine::GameObject::Create("Message", root);
    label->Transform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    label->Transform().SetOffsetMin({40.0f, 14.0f});
    label->Transform().SetOffsetMax({-40.0f, -8.0f});
    auto* text = label->AddComponent<engine::Text>();
    text->SetText(message);
    text->SetFont(l10n::LocalizationManager::FontFor(l10n::LocalizationManager::CurrentLanguageCode()));
    text->SetFontSize(44);
    text->SetBestFit(true, 24, 44);
    text->SetAlignment(engine::TextAnchor::kMiddleCenter);
    text->SetColor(engine::Color::White());
    text->SetRaycastTarget(false);

    auto* toast = root->AddComponent<ShareToast>();
    toast->messageText = text;
    toast->group = group;
    return root;
}

ShareToast* ShareToast::Show(const std::string& message) {
    if (ShareToast* old = current_.Get()) {
        engine::GameObject::Destroy(&old->GetGameObject());
    }
    engine::GameObject* root = Build(message);
    current_ = root->GetComponent<ShareToast>();
    return current_.Get();
}

void ShareToast::Update() {
    age_ += engine::Time::UnscaledDeltaTime();
    if (age_ >= kShownSeconds + kFadeSeconds) {
        engine::GameObject::Destroy(&GetGameObject());
        return;
    }
    if (engine::CanvasGroup* g = group.Get()) {
        g->SetAlpha(age_ <= kShownSeconds ? 1.0f : 1.0f - (age_ - kShownSeconds) / kFadeSeconds);
    }
}

void ShareToast::OnDestroy() {
    if (current_.Get() == this) {
        current_ = nullptr;
    }
}
