#include "platform/engine/LayoutRebuilder.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/engine/ContentSizeFitter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/LayoutUtility.h"
#include "platform/engine/Text.h"

namespace engine {
namespace {

// A settled layout reaches a fixed point in one or two rounds; the cap stops a layout that
// keeps changing itself from stalling the frame.
constexpr int kMaxRounds = 8;

struct Tracked {
    Component* controller;
    uint64_t inputHash = 0;
    bool hashed = false;
};

struct State {
    std::vector<Tracked> tracked;
    std::unordered_map<const Component*, size_t> index;
    std::vector<Ref<GameObject>> pending;
    uint64_t systemId = 0;
    bool running = false;
};

State& S() {
    static State state;
    return state;
}

uint64_t Mix(uint64_t h, uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }
uint64_t Mix(uint64_t h, float v) { return Mix(h, static_cast<uint64_t>(FloatBits(v))); }
uint64_t Mix(uint64_t h, Vector2 v) { return Mix(Mix(h, v.x), v.y); }

// What a parent's layout reads from one object.
uint64_t ElementHash(const GameObject& g) {
    const RectTransform& r = g.Transform();
    uint64_t h = Mix(0, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&g)));  // 32 bits in the browser
    h = Mix(h, static_cast<uint64_t>(g.ActiveInHierarchy()) | static_cast<uint64_t>(g.IsPendingDestroy()) << 1);
    h = Mix(Mix(Mix(Mix(h, r.AnchorMin()), r.AnchorMax()), r.Pivot()), r.SizeDelta());
    h = Mix(Mix(h, r.LocalScale().x), r.LocalScale().y);
    for (const auto& c : g.Components()) {
        const uint8_t roles = LayoutUtility::Roles(*c);
        if (roles & LayoutUtility::kElement) {
            const auto& e = static_cast<const LayoutElement&>(*c);
            h = Mix(h, static_cast<uint64_t>(e.IsActiveAndEnabled()) | static_cast<uint64_t>(e.IgnoreLayout()) << 1);
            for (int axis = 0; axis < 2; ++axis) {
                h = Mix(Mix(Mix(h, e.MinSize(axis)), e.PreferredSize(axis)), e.FlexibleSize(axis));
            }
            h = Mix(h, static_cast<uint64_t>(e.LayoutPriority()));
        } else if (roles & LayoutUtility::kText) {
            const auto& t = static_cast<const Text&>(*c);
            h = Mix(h, static_cast<uint64_t>(t.IsActiveAndEnabled()));
            h = Mix(Mix(h, static_cast<uint64_t>(std::hash<std::string>{}(t.GetText()))),
                    static_cast<uint64_t>(std::hash<std::string>{}(t.Font())));
            h = Mix(h, static_cast<uint64_t>(t.FontSize()));
        }
    }
    return h;
}

uint64_t InputHash(const Component& c) {
    const GameObject& g = c.GetGameObject();
    const uint8_t roles = LayoutUtility::Roles(c);
    if (roles & LayoutUtility::kGroup) {
        uint64_t h = Mix(static_cast<const LayoutGroup&>(c).SettingsVersion(), g.Transform().Size());
        for (const auto& child : g.Children()) {
            h = Mix(h, ElementHash(*child));
        }
        return h;
    }
    if (roles & LayoutUtility::kFitter) {
        uint64_t h = Mix(static_cast<const ContentSizeFitter&>(c).SettingsVersion(), ElementHash(g));
        return g.Parent() ? Mix(h, g.Parent()->Transform().Size()) : h;
    }
    return 0;
}

bool IsValidGroup(const GameObject* g) {
    if (!g) {
        return false;
    }
    for (const auto& c : g->Components()) {
        if (LayoutUtility::Is(*c, LayoutUtility::kGroup) && c->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

bool IsValidController(const GameObject& g) {
    for (const auto& c : g.Components()) {
        const bool controller = (LayoutUtility::Roles(*c) & (LayoutUtility::kGroup | LayoutUtility::kFitter)) != 0;
        if (controller && c->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// Sizes wanted, bottom-up: children before their parents. A subtree with nothing that takes part
// in layout is skipped; groups deeper down are roots of their own.
void PerformCalculation(GameObject& g, int axis) {
    bool takesPart = false;
    std::vector<LayoutGroup*> groups;
    for (const auto& c : g.Components()) {
        const uint8_t roles = LayoutUtility::Roles(*c);
        takesPart = takesPart || (roles & LayoutUtility::kGroup);
        if (roles == LayoutUtility::kNone || !c->IsActiveAndEnabled()) {
            continue;
        }
        if (roles & LayoutUtility::kGroup) {
            groups.push_back(static_cast<LayoutGroup*>(c.get()));
        } else if (roles & (LayoutUtility::kElement | LayoutUtility::kText)) {
            takesPart = true;
        }
    }
    if (!takesPart) {
        return;
    }
    for (const auto& child : g.Children()) {
        PerformCalculation(*child, axis);
    }
    for (LayoutGroup* group : groups) {
        axis == 0 ? group->CalculateLayoutInputHorizontal() : group->CalculateLayoutInputVertical();
    }
}

void RecordHash(Component& c) {
    auto found = S().index.find(&c);
    if (found == S().index.end()) {
        return;
    }
    Tracked& t = S().tracked[found->second];
    t.inputHash = InputHash(c);
    t.hashed = true;
}

// Sizes and positions set, top-down: a rectangle fits itself before it places its children.
void PerformControl(GameObject& g, int axis) {
    std::vector<ContentSizeFitter*> fitters;
    std::vector<LayoutGroup*> groups;
    for (const auto& c : g.Components()) {
        const uint8_t roles = LayoutUtility::Roles(*c);
        if ((roles & (LayoutUtility::kFitter | LayoutUtility::kGroup)) == 0 || !c->IsActiveAndEnabled()) {
            continue;
        }
        if (roles & LayoutUtility::kFitter) {
            fitters.push_back(static_cast<ContentSizeFitter*>(c.get()));
        } else {
            groups.push_back(static_cast<LayoutGroup*>(c.get()));
        }
    }
    if (fitters.empty() && groups.empty()) {
        return;
    }
    for (ContentSizeFitter* fitter : fitters) {
        axis == 0 ? fitter->SetLayoutHorizontal() : fitter->SetLayoutVertical();
    }
    for (LayoutGroup* group : groups) {
        axis == 0 ? group->SetLayoutHorizontal() : group->SetLayoutVertical();
    }
    if (axis == 1) {
        for (ContentSizeFitter* fitter : fitters) {
            RecordHash(*fitter);
        }
        for (LayoutGroup* group : groups) {
            RecordHash(*group);
        }
    }
    for (const auto& child : g.Children()) {
        PerformControl(*child, axis);
    }
}

void Rebuild(GameObject& root) {
    PerformCalculation(root, 0);
    PerformControl(root, 0);
    PerformCalculation(root, 1);
    PerformControl(root, 1);
}

int Depth(const GameObject& g) {
    int depth = 0;
    for (const GameObject* p = g.Parent(); p; p = p->Parent()) {
        ++depth;
    }
    return depth;
}

void MarkChangedInputs() {
    // Marking never adds or removes tracked entries, so the list is stable here.
    for (const Tracked& t : S().tracked) {
        if (!t.hashed || t.inputHash != InputHash(*t.controller)) {
            LayoutRebuilder::MarkLayoutForRebuild(t.controller->GetRectTransform());
        }
    }
}

void RebuildQueued() {
    std::vector<Ref<GameObject>> roots = std::move(S().pending);
    S().pending.clear();
    // Outer roots first: inner ones may depend on the sizes those give them.
    std::stable_sort(roots.begin(), roots.end(), [](const Ref<GameObject>& a, const Ref<GameObject>& b) {
        const int da = a ? Depth(*a) : 0;
        const int db = b ? Depth(*b) : 0;
        return da < db;
    });
    for (const auto& root : roots) {
        GameObject* g = root.Get();
        if (g && g->ActiveInHierarchy() && !g->IsPendingDestroy()) {
            Rebuild(*g);
        }
    }
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    GameObject* root = &rect.GetGameObject();
    while (IsValidGroup(root->Parent())) {
        root = root->Parent();
    }
    if (root == &rect.GetGameObject() && !IsValidController(*root)) {
        return;
    }
    for (const auto& queued : S().pending) {
        if (queued == root) {
            return;
        }
    }
    S().pending.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) { Rebuild(rect.GetGameObject()); }

void LayoutRebuilder::RebuildPending() {
    if (S().running) {
        return;  // a layout callback asked for layout; the running pass covers it
    }
    S().running = true;
    for (int round = 0; round < kMaxRounds; ++round) {
        MarkChangedInputs();
        if (S().pending.empty()) {
            break;
        }
        RebuildQueued();
    }
    S().running = false;
}

void LayoutRebuilder::Track(Component& controller) {
    if (S().index.count(&controller)) {
        return;
    }
    S().index[&controller] = S().tracked.size();
    S().tracked.push_back({&controller});
    if (S().systemId == 0) {
        // Late in the frame, after the game and the tweens have moved things, before drawing.
        S().systemId = Engine::AddSystem(SystemPhase::kLateUpdate, [](float, float) { RebuildPending(); });
    }
}

void LayoutRebuilder::Untrack(Component& controller) {
    auto found = S().index.find(&controller);
    if (found == S().index.end()) {
        return;
    }
    const size_t i = found->second;
    S().index.erase(found);
    if (i + 1 != S().tracked.size()) {
        S().tracked[i] = S().tracked.back();
        S().index[S().tracked[i].controller] = i;
    }
    S().tracked.pop_back();
    if (S().tracked.empty() && S().systemId != 0) {
        Engine::RemoveSystem(S().systemId);
        S().systemId = 0;
        S().pending.clear();
    }
}

}  // namespace engine
