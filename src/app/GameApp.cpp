#include "app/GameApp.h"

#include <sys/stat.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <future>
#include <iostream>
#include <thread>

#include "BuildInfo.h"
#include "app/AutomationDriver.h"
#include "app/AutomationInput.h"
#include "data/DynamicDatabaseManager.h"
#include "data/LevelManager.h"
#include "data/StaticDatabaseManager.h"
#include "platform/cloud/AnalyticsUploader.h"
#include "platform/cloud/RemoteConfigService.h"
#include "platform/engine/Application.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/FileSafety.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/l10n/LocalizationManager.h"
#include "platform/sdl/AssetCheck.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextPainter.h"
#include "platform/os/Browser.h"
#include "platform/os/FrameLoop.h"
#include "platform/os/PageRequests.h"
#include "platform/sdl/TreeRenderer.h"
#include "platform/sdl/TtfLibrary.h"
#include "play/GamePlayBackgroundController.h"
#include "services/EmailSender.h"
#include "ui/BrightnessFilter.h"

namespace app {
namespace {

// The size a text is drawn at in a box, and whether it fits there: a text that best fit had to
// leave at its smallest size, or one without best fit, fits when a copy allowed any size down to
// 1 keeps at least that size.
engine::Text::Fit FitText(sdl::FontLibrary& fonts, const engine::Text& text, engine::Vector2 box) {
    sdl::TextPainter painter(fonts);
    const int size = painter.FittedSize(text, box, 1.0f);
    if (text.GetText().empty() || (text.BestFit() && size > text.BestFitMinSize())) {
        return {size, true};
    }
    engine::Text probe;
    probe.SetText(text.GetText());
    probe.SetFont(text.Font());
    probe.SetFontSize(size);
    probe.SetRichText(text.RichText());
    probe.SetWrap(text.Wrap());
    probe.SetLineSpacing(text.LineSpacing());
    probe.SetBestFit(true, 1, size);
    return {size, painter.FittedSize(probe, box, 1.0f) >= size};
}

using engine::Log;
using Clock = std::chrono::steady_clock;

constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr double kLongestFrame = 0.1;  // after a stall, time moves on by at most this
constexpr const char* kFirstScene = "InitialScene";
constexpr const char* kFallbackScene = "WidgetGallery";
constexpr const char* kFirstFrameLog = "First frame shown";
constexpr int kWarmFontSize = 48;  // reading a font once is what costs; other sizes open from memory
constexpr const char* kLookSpritePrefix = "bg_look_";  // a full-screen background for each look
constexpr const char* kSplashPictures[] = {"splash_background", "logo"};  // full-screen, and at its own size
// Sprites only one scene shows: their warmed pictures are let go when it goes and warmed again
// when it is back. The map's four sections are 1.5 MiB each at the default window, and a player
// sees one or two of them; the map keeps what it has drawn for the player's way back. The
// splash's background (1.4 MiB) is shown once: the window's renderer lets it go too.
constexpr struct {
    const char* scene;
    const char* prefix;
    bool drawnToo;
} kSceneSprites[] = {{"MapScene", "map_", false}, {kFirstScene, "splash_", true}};

// SDL turns SIGINT and SIGTERM into a quit event; without a window nobody else looks for it.
void QuitOnSignal() {
    if (SDL_WasInit(SDL_INIT_EVENTS) && SDL_QuitRequested() && !engine::Application::QuitRequested()) {
        engine::Application::Quit();
    }
}

// Only web addresses, each handed to xdg-open as one argument (no shell).
void OpenUrlInBrowser(const std::string& url) { Browser::Open(url); }

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() { Shutdown(); }

bool GameApp::PrepareFolders() {
    std::error_code ec;
    // The player's progress and the game's tokens are nobody else's business.
    ::umask(077);
    std::string why;
    if (!engine::MakePrivateFolder(options_.dataDir, why)) {
        Log::Error("Cannot make the data folder " + options_.dataDir + ": " + why);
        return false;
    }
    // Two copies on one folder would count every game twice and overwrite each other's saves.
    if (!dataLock_.Acquire(options_.dataDir, why)) {
        Log::Error("Quillet cannot start: " + why);
        std::fprintf(stderr, "quillet: %s\n", why.c_str());
        return false;
    }
    if (const int leftovers = engine::RemoveLeftoverTemporaryFiles(options_.dataDir); leftovers > 0) {
        Log::Info("Removed " + std::to_string(leftovers) + " temporary file(s) left by a stopped game");
    }
    engine::Application::SetPersistentDataPath(options_.dataDir);
    engine::Application::SetVersion(QUILLET_VERSION);
    engine::Resources::SetAssetsDir(options_.assetsDir);
    RemoteConfigService::SetConfigUrl(options_.configUrl);  // empty: the build settings' address
    const auto problems = sdl::CheckAssetFolder(options_.assetsDir);
    for (const std::string& problem : problems) {
        Log::Error(problem);
    }
    return !std::filesystem::is_directory(options_.assetsDir, ec) ? false : true;
}

bool GameApp::StartMedia() {
    const std::string assets = options_.assetsDir;
    if (SDL_Init(0) != 0) {
        Log::Error(std::string("SDL did not start: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    if (!options_.headless) {
        std::string error;
        if (!sdl::SdlWindow::StartVideo(error)) {
            noDisplay_ = true;
            std::fprintf(stderr, "No display found: run with --headless, or set SDL_VIDEODRIVER=offscreen (%s)\n", error.c_str());
            return false;
        }
        window_ = std::make_unique<sdl::SdlWindow>();
        if (!window_->Open("Quillet", options_.windowWidth, options_.windowHeight, error)) {
            noDisplay_ = true;
            std::fprintf(stderr, "No window could be opened: run with --headless, or set SDL_VIDEODRIVER=offscreen (%s)\n", error.c_str());
            return false;
        }
        engine::Screen::SetRefreshRate(window_->RefreshRate());
        window_->ReportDisplayModes();
        engine::Application::SetUrlOpener(OpenUrlInBrowser);
    }
    fonts_ = std::make_unique<sdl::FontLibrary>(assets + "/fonts");
    if (window_ && SplashFirst() && window_->CurrentLetterbox().scale != SplashScaleAsked()) {
        DecodeSplashAhead(window_->CurrentLetterbox().scale);
    }
    engine::Text::SetMeasure([fonts = fonts_.get()](const engine::Text& t) { return fonts->PreferredSize(t); });
    engine::Text::SetFitter([fonts = fonts_.get()](const engine::Text& t, engine::Vector2 box) { return FitText(*fonts, t, box); });
    engine::SpriteSizes::SetLookup([sprites = sprites_.get()](const std::string& s) { return sprites->NativeSize(s); });
    if (window_) {
        windowRenderer_ = window_->Renderer() ? std::make_unique<sdl::TreeRenderer>(window_->Renderer(), *sprites_, *fonts_)
                                              : std::make_unique<sdl::TreeRenderer>(*sprites_, *fonts_);
        sceneChanged_ = engine::SceneManager::ActiveSceneChanged().Subscribe([this](const std::string& from, const std::string& to) {
            for (const auto& [scene, prefix, drawnToo] : kSceneSprites) {
                if (from == scene) {
                    sprites_->ReleaseWarmed(prefix);
                    if (drawnToo) {
                        windowRenderer_->ForgetPictures(prefix);
                    }
                }
                if (to == scene) {
                    sprites_->WarmAgain(prefix);
                }
            }
        });
    }
    offscreen_ = std::make_unique<sdl::OffscreenCanvas>(*sprites_, *fonts_);
    if (options_.windowSizeGiven) {
        offscreen_->SetShape(options_.windowWidth, options_.windowHeight);
    }
    // Scroll views keep the cells a taller window shows beyond the screen (a window's shape is
    // followed again as it is drawn; headless, the screenshots' shape stands for it).
    if (window_) {
        engine::Screen::SetWindow(window_->CurrentLetterbox().Window());
    } else if (options_.windowSizeGiven) {
        engine::Screen::SetWindow(sdl::Letterbox::Fit(options_.windowWidth, options_.windowHeight).Window());
    } else {
        engine::Screen::SetWindow(engine::Screen::Bounds());
    }
    StartAudio();
    return true;
}

void GameApp::StartSprites() {
    sprites_ = std::make_unique<sdl::SpriteLibrary>(options_.assetsDir + "/sprites");
    sprites_->SetWarmOnRequest({kLookSpritePrefix});
    // The splash's first frame shows its largest pictures whole, at their own sizes: they are
    // decoded while the rest starts, from the very start (at the scale of a window of the size
    // asked for, and again should the window have another).
    if (SplashFirst()) {
        DecodeSplashAhead(SplashScaleAsked());
    }
}

bool GameApp::SplashFirst() const {
    return !options_.headless && (options_.scene.empty() || options_.scene == kFirstScene);
}

float GameApp::SplashScaleAsked() const { return sdl::Letterbox::Fit(options_.windowWidth, options_.windowHeight).scale; }

void GameApp::DecodeSplashAhead(float scale) {
    for (const char* sprite : kSplashPictures) {
        const engine::Vector2 size = sprites_->NativeSize(sprite);
        sprites_->DecodeAhead(sprite, static_cast<int>(std::lround(size.x * scale)), static_cast<int>(std::lround(size.y * scale)));
    }
}

void GameApp::StartAudio() {
    audio_ = std::make_unique<sdl::MixerAudio>(options_.assetsDir + "/sounds");
    if (audio_->Open()) {
        engine::AudioSource::SetBackend(audio_.get());
    } else {
        audio_.reset();
    }
}

bool GameApp::LoadFirstScene() {
    engine::ContentRegistry::RegisterAll();
    std::string scene = options_.scene;
    if (scene.empty()) {
        scene = engine::SceneManager::IsRegistered(kFirstScene) ? kFirstScene : kFallbackScene;
    }
    if (!engine::SceneManager::IsRegistered(scene)) {
        Log::Error("There is no scene named \"" + scene + "\"");
        return false;
    }
    engine::SceneManager::LoadScene(scene);
    BrightnessFilter::EnsureOverlay();  // dims every screen from the first frame
    Log::Info("Opened scene " + scene);
    return true;
}

void GameApp::ReportMissingAssets() const {
    for (const std::string& problem : sdl::CheckReferencedAssets(options_.assetsDir)) {
        Log::Error(problem);
    }
}

bool GameApp::DrawWindow(bool force) {
    if (!window_ || !windowRenderer_) {
        return false;
    }
    const sdl::Letterbox box = window_->CurrentLetterbox();
    engine::Screen::SetWindow(box.Window());
    if (!force && !windowRenderer_->NeedsDraw(box)) {
        return false;
    }
    if (!firstFrameDone_) {
        // The splash's pictures may still be decoding on their threads: its texts are painted
        // while they finish.
        windowRenderer_->PaintTexts(box);
    }
    windowRenderer_->Draw(box, window_->Surface());
    window_->Present(windowRenderer_->DirtyRects());
    return true;
}

std::string GameApp::Screenshot(const std::string& file, int width, int& outWidth, int& outHeight) {
    if (!window_ || width > 0) {
        return offscreen_->SavePng(file, width, outWidth, outHeight);
    }
    // The window's own frame, the bars' scenery included.
    const sdl::Letterbox box = window_->CurrentLetterbox();
    SDL_Surface* target = window_->Surface();
    windowRenderer_->Draw(box, target);
    const SDL_Rect area{0, 0, box.pixelWidth, box.pixelHeight};
    SDL_Surface* frame = window_->Renderer() ? sdl::ReadPixels(window_->Renderer(), area) : sdl::CopyArea(target, area);
    window_->Present();
    if (!frame) {
        return SDL_GetError();
    }
    outWidth = frame->w;
    outHeight = frame->h;
    const std::string error = sdl::WritePng(*frame, file);
    SDL_FreeSurface(frame);
    return error;
}

void GameApp::AfterFirstFrame() {
    if (!firstFrameDone_) {
        firstFrameDone_ = true;
        if (sprites_) {
            sprites_->ForgetAhead();  // pictures for a window size that turned out otherwise
        }
        // The splash needed one term table and one font; the rest is read now, one piece a frame,
        // before any scene that needs it opens.
        warmUps_ = {
            // Uploading waits for the first frame: the events are on disk until then.
            [] { AnalyticsUploader::StartFromSettings(); },  // only when the settings name an endpoint
            [] { l10n::LocalizationManager::ReadAllTables(); },
            [this] {
                if (fonts_) {
                    for (const auto& language : l10n::LocalizationManager::Languages()) {
                        fonts_->Get(language.font, kWarmFontSize);
                    }
                    fonts_->Get(sdl::FontLibrary::kDefaultFont, kWarmFontSize);
                    fonts_->Get(sdl::FontLibrary::kFallbackFont, kWarmFontSize);  // the splash may not have needed it
                    fonts_->EndWarmUp();
                }
            },
            // The records are opened (and checked) now, not in the first frame of the map.
            [] { DynamicDatabaseManager::GetMaximumCompletedLevelNumberForAllLanguages(); },
            // Of the gameplay's backgrounds, the one of the level to play is decoded ahead.
            [this] {
                if (sprites_) {
                    const int look = GamePlayBackgroundController::LookOfMap(
                        LevelManager::GetMapNumber(LevelManager::GetLevelToPlay()));
                    sprites_->WarmAlso(kLookSpritePrefix + std::to_string(look));
                }
            },
            // Guesses are checked against the selected language's words in memory.
            [this] {
                StaticDatabaseManager::LoadWords(l10n::LocalizationManager::CurrentLanguageCode());
                languageChanged_ = l10n::LocalizationManager::OnLanguageChanged().Subscribe(
                    [] { StaticDatabaseManager::LoadWords(l10n::LocalizationManager::CurrentLanguageCode()); });
            },
        };
        return;
    }
    if (nextWarmUp_ < warmUps_.size()) {
        warmUps_[nextWarmUp_++]();
    }
}

void GameApp::RunWindowed() {
    Clock::time_point last = Clock::now();
    FrameLoop::Run([this, last]() mutable {
        if (engine::Application::QuitRequested()) {
            return false;
        }
        const Clock::time_point frameStart = Clock::now();
        window_->PumpEvents(0);
        const double elapsed = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        engine::Engine::Step(static_cast<float>(std::min(elapsed, kLongestFrame)));
        window_->FollowTextFocus(engine::EventSystem::SelectedWidget() != nullptr);
        if (DrawWindow(false) && !firstFrameShown_) {
            firstFrameShown_ = true;
            Log::Info(kFirstFrameLog);
        }
        if (firstFrameShown_) {
            AfterFirstFrame();
        }
        if (options_.seconds >= 0.0 && engine::Time::TimeSinceStart() >= options_.seconds) {
            engine::Application::Quit();
        }
        return true;
    });
}

void GameApp::RunHeadless() {
    // With a time limit as fast as it goes; without one, at the pace of real time.
    const bool paced = options_.seconds < 0.0;
    Clock::time_point next = Clock::now();
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFixedFrame));
    while (!engine::Application::QuitRequested()) {
        QuitOnSignal();
        engine::Engine::Step(kFixedFrame);
        AfterFirstFrame();
        if (!paced && engine::Time::TimeSinceStart() >= options_.seconds - 1e-6) {
            engine::Application::Quit();
        }
        if (paced) {
            next += frame;
            std::this_thread::sleep_until(next);
        }
    }
}

void GameApp::RunAutomated() {
    AutomationDriver driver({[this](const std::string& file, int width, int& w, int& h) { return Screenshot(file, width, w, h); },
                             [this] { DrawWindow(false); }});
    if (PageRequests::Available()) {
        // The page asks, one request at a time, between frames; the loop keeps the window current.
        PageRequests::SetHandler([&driver](const std::string& line) { return driver.HandleLine(line); });
        FrameLoop::Run([this, &driver] {
            if (driver.QuitRequested() || engine::Application::QuitRequested()) {
                PageRequests::SetHandler({});
                return false;
            }
            if (window_) {
                window_->PumpEvents(0);
                DrawWindow(false);
            }
            return true;
        });
        return;
    }
    AutomationInput input(std::cin);
    while (!driver.QuitRequested() && !engine::Application::QuitRequested()) {
        if (window_) {
            window_->PumpEvents(0);
            DrawWindow(false);
        }
        if (engine::Time::FrameCount() > 0) {
            AfterFirstFrame();
        }
        if (!window_) {
            QuitOnSignal();
        }
        const auto line = input.Next(std::chrono::milliseconds(window_ ? 16 : 1000));
        if (!line) {
            if (input.Finished()) {
                break;
            }
            continue;
        }
        const std::string response = driver.HandleLine(*line) + "\n";
        std::fwrite(response.data(), 1, response.size(), stdout);
        std::fflush(stdout);
    }
}

int GameApp::Run() {
    // The splash's pictures take longest of all before the first frame: their decoding starts first.
    StartSprites();
    if (!PrepareFolders()) {
        return kExitSetupFailed;
    }
    // The first scene reads the player's preferences and the current language's terms: they are
    // read on a thread of their own while the window opens. Nothing else touches them until then.
    // The thread reads the environment (the system's language), so anything that changes it
    // changes it first. In the browser a worker's file reads are done for it by the page's main
    // thread, which waits here: they are read on this thread, when waited for.
    if (options_.headless) {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);  // tests stay quiet unless asked otherwise
    }
#ifdef __EMSCRIPTEN__
    constexpr std::launch kAside = std::launch::deferred;
#else
    constexpr std::launch kAside = std::launch::async;
#endif
    std::future<void> data = std::async(kAside, [] { l10n::LocalizationManager::CurrentLanguageCode(); });
    // SDL2_ttf and its libraries are opened on a thread of their own while the window opens (the
    // first font is opened a millisecond or two from now), after the threads above have started:
    // while a library is being opened, starting a thread waits for it.
    TtfLibrary::LoadAhead();
    const bool media = StartMedia();
    data.get();
    if (!media) {
        return noDisplay_ ? kExitNoDisplay : kExitSetupFailed;
    }
    if (!LoadFirstScene()) {
        return kExitSetupFailed;
    }
    ReportMissingAssets();
    if (options_.automation) {
        RunAutomated();
    } else if (window_) {
        RunWindowed();
    } else {
        RunHeadless();
    }
    return 0;
}

void GameApp::Shutdown() {
    if (!engine::Application::QuitRequested() && engine::Application::IsPlaying()) {
        engine::Application::Quit();
    }
    AnalyticsUploader::Stop();  // what was not sent stays on disk for the next run
    EmailSender::CancelSends();
    languageChanged_.Reset();
    sceneChanged_.Reset();
    // Scenes go first: their audio sources and texts still reach the back-end as they go.
    engine::Engine::Reset();
    engine::AudioSource::SetBackend(nullptr);
    engine::Text::SetMeasure({});
    engine::Text::SetFitter({});
    engine::SpriteSizes::SetLookup({});
    engine::Application::SetUrlOpener({});
    offscreen_.reset();
    windowRenderer_.reset();
    window_.reset();
    audio_.reset();
    sprites_.reset();
    fonts_.reset();
    if (sdlStarted_) {
        SDL_Quit();
        sdlStarted_ = false;
    }
}

}  // namespace app
