#pragma once
#include <functional>
#include <vector>

namespace engine {

// Scenes and templates register themselves from their own source files:
//
//   namespace { const bool kRegistered = engine::ContentRegistry::Add([] {
//       engine::Resources::Register("Popups/QuitPopup", BuildQuitPopup); }); }
//
// RegisterAll runs every such function; the game calls it at start, tests after an engine reset.
class ContentRegistry {
public:
    static bool Add(std::function<void()> registration) {
        Registrations().push_back(std::move(registration));
        return true;
    }
    static void RegisterAll() {
        for (const auto& r : Registrations()) {
            r();
        }
    }

private:
    static std::vector<std::function<void()>>& Registrations() {
        static std::vector<std::function<void()>> list;
        return list;
    }
};

}  // namespace engine
