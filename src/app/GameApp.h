#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "platform/engine/Event.h"
#include "platform/engine/DataFolderLock.h"

namespace sdl {
class FontLibrary;
class MixerAudio;
class OffscreenCanvas;
class SdlWindow;
class SpriteLibrary;
class TreeRenderer;
}  // namespace sdl

namespace app {

// The running game: folders, the SDL back-end, the first scene and the frame loop (windowed,
// headless, or driven by automation requests).
class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Runs until the game quits; returns the process exit code.
    int Run();

    static constexpr int kExitSetupFailed = 1;
    static constexpr int kExitNoDisplay = 3;

private:
    bool PrepareFolders();
    bool StartMedia();
    // Reads the sprite index and starts decoding the splash's pictures.
    void StartSprites();
    bool SplashFirst() const;
    // The scale of a window of the size asked for.
    float SplashScaleAsked() const;
    // Decodes the splash's full pictures ahead at `scale` pixels per reference unit.
    void DecodeSplashAhead(float scale);
    void StartAudio();
    bool LoadFirstScene();
    void ReportMissingAssets() const;
    void RunWindowed();
    void RunHeadless();
    void RunAutomated();
    // Draws the window when something changed (or when forced); true when a frame was presented.
    bool DrawWindow(bool force);
    std::string Screenshot(const std::string& file, int width, int& outWidth, int& outHeight);
    // What start-up leaves until the first frame is on screen: called after every frame, it does
    // one piece of it per frame once the first frame is done.
    void AfterFirstFrame();
    void Shutdown();

    AppOptions options_;
    engine::DataFolderLock dataLock_;
    std::unique_ptr<sdl::FontLibrary> fonts_;
    std::unique_ptr<sdl::SpriteLibrary> sprites_;
    std::unique_ptr<sdl::MixerAudio> audio_;
    std::unique_ptr<sdl::SdlWindow> window_;
    std::unique_ptr<sdl::TreeRenderer> windowRenderer_;
    std::unique_ptr<sdl::OffscreenCanvas> offscreen_;
    bool sdlStarted_ = false;
    bool noDisplay_ = false;
    bool firstFrameShown_ = false;
    bool firstFrameDone_ = false;
    std::vector<std::function<void()>> warmUps_;
    size_t nextWarmUp_ = 0;
    engine::Subscription languageChanged_;
    engine::Subscription sceneChanged_;  // lets go of a scene's own warmed pictures
};

}  // namespace app
