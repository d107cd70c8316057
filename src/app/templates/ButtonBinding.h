#pragma once
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

// Lets a template builder wire a button to an action (a popup's OnClosePressed, a confirm
// operation) without writing a component for it. The listeners live on the button's object and
// go with it.
class ButtonBinding : public engine::Component {
public:
    // Runs `action` on every click of `button`.
    static void Bind(engine::Button& button, std::function<void()> action);

    // Calls `method` on `target` on every click, while the target lives.
    template <typename T, typename Base>
    static void Bind(engine::Button& button, T& target, void (Base::*method)()) {
        static_assert(std::is_base_of_v<Base, T>);
        engine::Ref<T> ref(&target);
        Bind(button, [ref, method] {
            if (T* t = ref.Get()) {
                (t->*method)();
            }
        });
    }

private:
    std::vector<engine::Subscription> listeners_;
};
