#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "ui/PopupMoveTransform.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// The base of every dialog. A popup sits on the root of its template; PopupManager creates it by
// name, shows it (its parts scale in over a fading dim background) and destroys it once it has
// hidden. Popups that count (shouldHideOtherItems) make other interface elements step aside while
// any of them is on screen, through OnPopupShown and OnPopupsRemoved.
class Popup : public engine::Component {
public:
    using CompletionCallback = std::function<void()>;
    using DismissAction = std::function<void()>;

    engine::Event<Popup*> OnDestroyCallback;                     // raised with the popup as it is destroyed
    static inline engine::Event<const std::string&> OnPopupShown;     // a counting popup became visible
    static inline engine::Event<const std::string&> OnPopupsRemoved;  // the last counting popup went

    std::vector<engine::Ref<engine::GameObject>> transformsToAnimate;  // parts that scale in and out
    float startDelay = 0.25f;
    float endDelay = 0.0f;
    float animTime = 0.5f;
    tween::Ease showEase = tween::Ease::kOutBack;
    tween::Ease hideEase = tween::Ease::kInBack;
    bool canBeDismissedWithBackButton = true;
    bool shouldHideOtherItems = true;
    bool isTimeScaleIndependent = false;
    DismissAction DismissCallback;  // runs once, after the popup has hidden
    std::vector<engine::Ref<PopupMoveTransform>> movingTransforms;
    bool hasTriggeredPopupDismiss = false;
    float backgroundDefaultAlpha = -1.0f;  // the dim background's own opacity, once recorded

    // Counting popups on screen now.
    static int VisiblePopupCount() { return visiblePopupCount; }
    // Forgets the count between tests and runs of the engine.
    static void ResetVisiblePopupCount() { visiblePopupCount = 0; }

    bool CanTriggerPopupShowAndDismiss() const { return canTriggerPopupShowAndDismiss_; }
    void SetCanTriggerPopupShowAndDismiss(bool can) { canTriggerPopupShowAndDismiss_ = can; }
    void SetHideOtherItems(bool hide) { shouldHideOtherItems = hide; }
    bool CanBeDismissedWithBackButton() const { return canBeDismissedWithBackButton; }
    void SetCanBeDismissedWithBackButton(bool can) { canBeDismissedWithBackButton = can; }
    void SetDismissCallback(DismissAction callback) { DismissCallback = std::move(callback); }

    // The template's name: the object's name without "(Clone)".
    std::string PopupName() const;
    // True from Remove() on: the popup is on its way out.
    bool IsRemoving() const { return isRemoving_; }

    // Activates the popup and reveals it.
    void Show();
    // Bound to the templates' close buttons: plays the button sound and removes the popup.
    virtual void OnClosePressed();

protected:
    virtual float GetStartingDelay() { return startDelay; }
    virtual void OnShowStart();
    virtual void OnShowComplete() {}
    virtual void OnHideStart() {}
    // The base takes the popup off the visible count; overrides do that first too.
    virtual void OnHideComplete();
    virtual void OnDismissed() {}
    virtual void OnBackPressed();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Scales the parts in and fades the background up; `callback` runs when every part is in.
    void Reveal(CompletionCallback callback);
    // Scales the parts out and fades the background away; `callback` runs when every part is out.
    void Hide(CompletionCallback callback);
    // Hides, then runs OnHideComplete and the dismiss action, then destroys the popup.
    void Remove();
    // The same at once, without animation.
    void DestroyWithoutAnim();
    void HideBackgroundImage();
    // Takes this popup off the visible count, once, if it was counted.
    void DecreaseVisiblePopupCount();

    engine::Button* RootButton() const;
    engine::Image* BackgroundImage() const;

private:
    engine::Routine NotifyShown();
    void AddMovingTransforms();
    void RunDismissAndDestroy();
    bool SceneChangeUnderWay() const;

    static inline int visiblePopupCount = 0;

    bool canTriggerPopupShowAndDismiss_ = true;
    bool hasCountedAsVisible_ = false;
    bool isRemoving_ = false;
    tween::TweenHandle backgroundTween_;
};
