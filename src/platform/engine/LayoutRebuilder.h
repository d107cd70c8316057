#pragma once

namespace engine {

class Component;
class GameObject;
class RectTransform;

// Keeps layouts up to date. A layout root is a rectangle with an enabled layout group or content
// size fitter, taken up through every parent that is itself an enabled layout group. Roots marked
// for rebuild are laid out once per frame, before drawing; a group or fitter whose inputs changed
// (its size, settings, children, their activity, sizes, scales, layout elements or texts) is
// marked by itself. A child's position alone is not an input, so tweens may move children.
class LayoutRebuilder {
public:
    // Queues the layout root above `rect` for the next layout pass; nothing when there is none.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Lays out `rect` and everything under it that it controls, now: positions and sizes are final
    // when this returns.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Runs the layout pass now: finds changed inputs, then rebuilds every queued root.
    static void RebuildPending();

    // Layout groups and fitters report here while they are enabled.
    static void Track(Component& controller);
    static void Untrack(Component& controller);
};

}  // namespace engine
