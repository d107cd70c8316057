#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class GameObject;

// The rectangle of an interface object, in reference units (the screen is 1080 x 1920, y up,
// origin at the bottom-left). Anchors are fractions of the parent's rectangle; the anchored
// position places the pivot relative to the anchors; the size delta adds to the anchored size.
class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : owner_(owner) {}

    GameObject& GetGameObject() const { return owner_; }
    RectTransform* Parent() const;

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector3 LocalScale() const { return localScale_; }
    // Rotation about the screen axis, in degrees, counter-clockwise.
    float LocalRotation() const { return localRotation_; }

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetLocalScale(Vector3 v);
    void SetLocalRotation(float degrees);

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // Size along both axes in local units, whatever the anchors.
    Vector2 Size() const;
    void SetSize(Vector2 size);  // keeps the anchors, adjusts the size delta

    // Own rectangle in own local space (origin at the pivot).
    Rect LocalRect() const;
    // Pivot position in the parent's local space.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 p);

    Affine2D LocalToParent() const;
    Affine2D LocalToWorld() const;
    // World space is screen space in reference units.
    Vector2 Position() const;
    void SetPosition(Vector2 world);
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vector2, 4> WorldCorners() const;
    Vector2 WorldToLocal(Vector2 world) const;
    bool ContainsWorldPoint(Vector2 world) const;

    // Bumped by every change of any rectangle: lets the renderer skip unchanged frames.
    static uint64_t ChangeCount();
    static void MarkChanged();

private:
    Rect ParentRect() const;

    GameObject& owner_;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector3 localScale_ = Vector3::One();
    float localRotation_ = 0.0f;
};

// A display mode's refresh rate as an exact ratio.
struct RefreshRateRatio {
    uint32_t numerator = 60;
    uint32_t denominator = 1;
};

// The screen in reference units, and the real window behind it.
class Screen {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;
    static float Width() { return kReferenceWidth; }
    static float Height() { return kReferenceHeight; }
    static Rect Bounds() { return {0, 0, kReferenceWidth, kReferenceHeight}; }

    // The part of the screen not covered by notches or system bars, in reference units.
    static Rect SafeArea() { return safeArea_; }
    static void SetSafeArea(Rect r) { safeArea_ = r; }
    // The window around the screen, in reference units: the screen itself, or reaching further on
    // two sides where the window has another shape (the screen is centred in it). The platform
    // fills it in.
    static Rect Window() { return window_; }
    static void SetWindow(Rect r) { window_ = r; }
    // The display's refresh rate in hertz as the platform reports it.
    static int RefreshRate() { return refreshRate_; }
    static void SetRefreshRate(int hz) { refreshRate_ = hz; }
    // Refresh rates as exact ratios (59.94 Hz is 60000/1001): the current mode's and those of
    // every mode the display lists. The platform fills them in.
    using RefreshRateRatio = engine::RefreshRateRatio;
    static RefreshRateRatio CurrentRefreshRate() { return currentMode_; }
    static const std::vector<RefreshRateRatio>& DisplayModes() { return modes_; }
    static void SetDisplayModes(RefreshRateRatio current, std::vector<RefreshRateRatio> modes) {
        currentMode_ = current;
        modes_ = std::move(modes);
    }
    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    static inline Rect safeArea_{0, 0, kReferenceWidth, kReferenceHeight};
    static inline Rect window_{0, 0, kReferenceWidth, kReferenceHeight};
    static inline int refreshRate_ = 60;
    static inline RefreshRateRatio currentMode_{};
    static inline std::vector<RefreshRateRatio> modes_{};
    static inline int targetFrameRate_ = 60;
};

}  // namespace engine
