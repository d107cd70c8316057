#include "platform/engine/Application.h"

#include "platform/engine/Component.h"
#include "platform/engine/Idle.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace engine {
namespace {
Event<bool> gPaused;
Event<bool> gFocused;
Event<> gQuitting;
std::function<void(const std::string&)> gUrlOpener;
}  // namespace

Event<bool>& Application::Paused() { return gPaused; }
Event<bool>& Application::Focused() { return gFocused; }
Event<>& Application::Quitting() { return gQuitting; }

void Application::SetPaused(bool paused) {
    Idle::Wake();
    World::ForEach([paused](Component* c) { World::CallPause(c, paused); });
    gPaused.Raise(paused);
}

void Application::SetFocused(bool focused) {
    Idle::Wake();
    focused_ = focused;
    World::ForEach([focused](Component* c) { World::CallFocus(c, focused); });
    gFocused.Raise(focused);
}

void Application::Quit() {
    if (quitRequested_) {
        return;
    }
    quitRequested_ = true;
    World::ForEach([](Component* c) { World::CallQuit(c); });
    gQuitting.Raise();
}

void Application::OpenURL(const std::string& url) {
    if (!gUrlOpener) {
        Log::Warning("No browser to open " + url);
        return;
    }
    gUrlOpener(url);
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { gUrlOpener = std::move(opener); }

void Application::Reset() {
    playing_ = false;
    focused_ = true;
    quitRequested_ = false;
    gPaused.Clear();
    gFocused.Clear();
    gQuitting.Clear();
}

}  // namespace engine
