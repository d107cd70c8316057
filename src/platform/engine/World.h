#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Component;
class GameObject;

// The engine's registry of live components and pending destructions. Internal to the engine.
class World {
public:
    static void Register(Component* c);
    static void Unregister(Component* c);
    // Calls `f` for every live component registered when the pass began (components added by the
    // pass wait for the next one).
    template <typename F>
    static void ForEach(F&& f) {
        auto& list = Components();
        const size_t count = list.size();
        for (size_t i = 0; i < count; ++i) {
            if (Component* c = list[i]) {
                f(c);
            }
        }
    }
    static size_t LiveComponentCount();

    static void QueueDestroy(GameObject* g);
    static void QueueDestroy(Component* c);
    static void FlushDestroyQueue();

    static bool InFrame();
    static void SetInFrame(bool inFrame);
    // True while a component hook runs: a destruction asked for there waits for the frame's end,
    // so that the caller of the hook never touches a freed object.
    static bool InHook();

    // Hooks, as the engine calls them.
    static void Awaken(Component* c);
    static void CallEnable(Component* c);
    static void CallDisable(Component* c);
    static void CallStart(Component* c);
    static void CallUpdate(Component* c);
    static void CallFixedUpdate(Component* c);
    static void CallLateUpdate(Component* c);
    static void CallDestroy(Component* c);
    static void CallPause(Component* c, bool paused);
    static void CallFocus(Component* c, bool focused);
    static void CallQuit(Component* c);

    static void Compact();
    static void Reset();

private:
    static std::vector<Component*>& Components();
};

}  // namespace engine
