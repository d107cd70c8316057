/*
 * Checks that SDL2_ttf stays out of the process until something asks for it, that text draws
 * correctly while a background opening may still be under way, and that a library which cannot be
 * opened makes the usual TTF calls fail in the usual way. The cases pass their bodies to one
 * helper, which runs them in a child process, because whether the library is open is state of the
 * whole process. In the child, failed checks are counted and the count becomes the exit code,
 * which is what the parent test judges.
 */
#include "platform/sdl/TtfLibrary.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/sdl/FontLibrary.h"

// Each case runs in a process of its own (a death test re-executes the tests' program), so that
// the library is opened there by the case and by nothing before it, however the tests are run.
namespace {

// Searches the process's own memory map, which Linux lists as text in /proc. If that file cannot
// be read the text is empty and the answer is false.
bool Mapped(const char* part) {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find(part) != std::string::npos;
}

// Runs `body` in a process of its own; each failed check is written to standard error, which the
// test shows when the process does not exit with 0.
template <typename Body>
void InAProcessOfItsOwn(Body body) {
    // Must be set before EXPECT_EXIT reads it. The "fast" style merely forks, so the child would
    // inherit whatever the parent had already loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int failures = 0;
            const auto check = [&failures](bool ok, const std::string& what) {
                // A failed check does not stop the body, so code that needs a pointer must test it
                // again itself, as the drawing case does with its font.
                if (!ok) {
                    std::fprintf(stderr, "failed: %s\n", what.c_str());
                    ++failures;
                }
            };
            body(check);
            // exit, not _Exit: the thread sanitizer gives its own exit code when it found a race.
            std::exit(failures == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A file that cannot be opened gives an empty vector, so callers check for that before using the
// bytes.
std::vector<char> FontBytes() {
    std::ifstream file(std::string(QUILLET_TEST_ASSETS) + "/fonts/" + sdl::FontLibrary::kDefaultFont + ".ttf",
                       std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// How many pixels of a 32-bit surface are not fully transparent.
int InkedPixels(SDL_Surface* surface) {
    int inked = 0;
    for (int y = 0; y < surface->h; ++y) {
        // The pitch counts bytes and may include padding, so the row offset is added to a byte
        // pointer before the cast to pixels. With 10 pixels and a pitch of 48, row 1 starts at
        // byte 48, not 40.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
            inked += a > 0 ? 1 : 0;
        }
    }
    return inked;
}

TEST(TtfLibraryTest, NothingOpensSdlTtfUntilItIsAsked) {
    InAProcessOfItsOwn([](const auto& check) {
        check(!TtfLibrary::IsLoaded(), "the library counts as open before anything asked for it");
        // This would also fail if the test program were linked against the library, since the
        // loader would then map it at start-up.
        check(!Mapped("libSDL2_ttf"), "libSDL2_ttf is mapped before anything asked for it");
        check(TTF_Init() == 0, std::string("TTF_Init: ") + SDL_GetError());
        check(TtfLibrary::IsLoaded(), "the library does not count as open after TTF_Init");
        check(Mapped("libSDL2_ttf"), "libSDL2_ttf is not mapped after TTF_Init");
        TTF_Quit();
    });
}

TEST(TtfLibraryTest, CallsWhileTheThreadIsStillOpeningItWaitForItAndTextDraws) {
    InAProcessOfItsOwn([](const auto& check) {
        const std::vector<char> bytes = FontBytes();
        check(!bytes.empty(), "no font to test with");
        TtfLibrary::LoadAhead();
        // Other threads ask too while it opens; this one goes straight on to draw.
        std::atomic<int> opened{0};
        std::vector<std::thread> others;
        for (int i = 0; i < 4; ++i) {
            // Adds 1 when the load succeeded and the library then counts as open. The counter is
            // atomic because four threads add to it.
            others.emplace_back([&opened] { opened += TtfLibrary::Load() && TtfLibrary::IsLoaded() ? 1 : 0; });
        }
        check(TTF_Init() == 0, std::string("TTF_Init: ") + SDL_GetError());
        // The 1 hands the stream to the font, which closes it. The memory is not copied, so
        // `bytes` has to outlive the font.
        TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, 40);
        check(font != nullptr, std::string("TTF_OpenFontRW: ") + SDL_GetError());
        if (font != nullptr) {
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            check(TTF_GlyphIsProvided32(font, 'Q') != 0, "the face has no Q");
            check(TTF_GlyphIsProvided32(font, 0x21B5) == 0, "the face has an arrow it lacks");
            int w = 0, h = 0;
            check(TTF_SizeUTF8(font, "Quillet", &w, &h) == 0 && w > 60 && h >= TTF_FontHeight(font), "the text's size");
            check(TTF_FontAscent(font) > 0 && TTF_FontLineSkip(font) >= TTF_FontHeight(font) / 2, "the face's metrics");
            SDL_Surface* plain = TTF_RenderUTF8_Blended(font, "Quillet", SDL_Color{255, 255, 255, 255});
            check(plain != nullptr && plain->w == w && InkedPixels(plain) > 200, "the text is not drawn");
            TTF_SetFontOutline(font, 3);
            SDL_Surface* outlined = TTF_RenderUTF8_Blended(font, "Quillet", SDL_Color{255, 255, 255, 255});
            // Both pointers are tested first, because InkedPixels reads through its argument.
            check(plain && outlined && outlined->w > plain->w && InkedPixels(outlined) > InkedPixels(plain),
                  "the outline does not widen the text");
            SDL_FreeSurface(plain);
            SDL_FreeSurface(outlined);
            TTF_CloseFont(font);
        }
        TTF_Quit();
        // The threads may still be asking after TTF_Quit above, so a count of 4 also requires that
        // TTF_Quit leaves the library loaded.
        for (std::thread& other : others) {
            other.join();
        }
        check(opened == 4, "a thread that asked found it closed");
    });
}

TEST(TtfLibraryTest, WithoutTheLibraryTheCallsFailAsSdlTtfReportsAndTheFontsSaySo) {
    InAProcessOfItsOwn([](const auto& check) {
        // The name has to be replaced before LoadAhead, since it is refused once an opening has
        // been tried, as checked below.
        check(TtfLibrary::UseFile("libSDL2_ttf-not-here.so.0"), "the file could not be changed before any use");
        TtfLibrary::LoadAhead();
        check(TTF_Init() == -1, "TTF_Init did not fail");
        // Copied at once, because a later SDL error overwrites the buffer. The copy is compared
        // with the reason Load gives.
        const std::string error = SDL_GetError();
        check(error.find("SDL2_ttf could not be opened") != std::string::npos &&
                  error.find("libSDL2_ttf-not-here.so.0") != std::string::npos,
              "the SDL error does not say what was missing: " + error);
        check(!TtfLibrary::UseFile("libSDL2_ttf-2.0.so.0"), "the file changed after it was tried");
        std::string why;
        check(!TtfLibrary::Load(&why) && why == error, "Load does not give the same reason: " + why);
        check(!TtfLibrary::IsLoaded(), "counts as open");

        // A font's source is closed, as SDL2_ttf closes it when asked to and the font cannot open.
        static bool closed = false;
        SDL_RWops* source = SDL_AllocRW();
        source->close = [](SDL_RWops* self) {
            closed = true;
            SDL_FreeRW(self);
            return 0;
        };
        check(TTF_OpenFontRW(source, 1, 20) == nullptr, "a font opened");
        check(closed, "the font's source was left open");
        check(TTF_RenderUTF8_Blended(nullptr, "Quillet", SDL_Color{}) == nullptr, "something was drawn");
        int w = -1, h = -1;
        check(TTF_SizeUTF8(nullptr, "Quillet", &w, &h) == -1, "a text was measured");

        std::vector<std::string> lines;
        engine::Log::SetSink([&lines](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
        {
            sdl::FontLibrary fonts(std::string(QUILLET_TEST_ASSETS) + "/fonts");
            check(!fonts.Ready(), "the fonts count as ready");
            check(fonts.Get(sdl::FontLibrary::kDefaultFont, 20) == nullptr, "a font came");
        }
        engine::Log::SetSink({});
        // Ready and Get both ran into the missing library, yet one line is expected. The size is
        // tested first, so lines[0] exists when it is read.
        check(lines.size() == 1 && lines[0].find("text engine did not start: SDL2_ttf could not be opened") != std::string::npos,
              "the log does not say it once: " + (lines.empty() ? std::string("nothing") : lines[0]));
        check(!Mapped("libSDL2_ttf"), "libSDL2_ttf is mapped");
    });
}

}  // namespace
