/*
 * Checks the pictures the tree renderer draws, mostly by reading single pixels and comparing whole
 * surfaces. A test builds a small tree of game objects, draws it into a 32-bit surface, then looks
 * up colours at places worked out from the scene's 1080 x 1920 reference units, whose y grows
 * upwards while pixel rows grow downwards. Many tests then change the tree, draw again into the
 * same surface and compare it with what a renderer holding no earlier state draws whole. Others
 * compare the path through an SDL_Renderer with the CPU path, or read the renderer's counters to
 * see how much work a frame took.
 */
#include "platform/sdl/TreeRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "platform/engine/WindowBleed.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SpriteLibrary.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Frames of 108 x 192 pixels: one pixel is 10 reference units.
class TreeRendererTest : public testing_support::EngineTest {
protected:
    // The base set-up runs before anything of this fixture. GoogleTest builds a new fixture object
    // for each test, so the frame, the two libraries and the renderer start fresh, and counters
    // read in one test hold nothing from another.
    void SetUp() override {
        EngineTest::SetUp();
        frame.reset(SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_ARGB8888));
    }
    // Makes a flat coloured rectangle: an Image with a colour and no sprite. A null parent puts it
    // at the top of the tree. Being static, it can be called from the lambdas without captures in
    // the table of changes further down.
    static GameObject* Solid(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size, Color color) {
        GameObject* g = GameObject::Create(name, parent);
        g->Transform().SetSize(size);
        g->Transform().SetPosition(centre);
        g->AddComponent<Image>()->SetColor(color);
        return g;
    }
    // Draws the current tree with the fixture's renderer, into its own frame when no target is
    // given. The letterbox is fitted to the target's size, so a test gets bars simply by passing a
    // surface of another shape.
    void Draw(SDL_Surface* target = nullptr) {
        target = target ? target : frame.get();
        renderer.Draw(sdl::Letterbox::Fit(target->w, target->h), target);
    }
    // The pixel under a reference point.
    uint32_t At(Vector2 p) const {
        // For example (300, 700) falls in column 30 and row (1920 - 700) / 10 = 122. The result
        // indexes the frame directly, so a point must lie inside the screen: x = 1080 or y = 0
        // would already be one pixel too far.
        const int x = static_cast<int>(p.x / 10.0f);
        const int y = static_cast<int>((1920.0f - p.y) / 10.0f);
        // The mask drops the alpha byte of ARGB8888, so expected values are written as plain
        // 0xRRGGBB. Stepping by w rather than by the pitch works because 32-bit pixels leave no
        // padding at the end of a row here.
        return static_cast<const uint32_t*>(frame->pixels)[y * frame->w + x] & 0x00FFFFFFu;
    }

    // How many pixels of `kept` differ from the frame a fresh renderer draws whole into a surface of its size.
    int DifferingFromAFreshFrame(const SDL_Surface& kept) {
        // The reference surface takes the kept one's size, so both frames get the same letterbox.
        // The fresh renderer shares the sprite and font libraries with the one under test; a
        // difference therefore comes from what that renderer kept between frames, not from other
        // source pictures.
        sdl::SurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, kept.w, kept.h, 32, SDL_PIXELFORMAT_ARGB8888));
        sdl::TreeRenderer fresh{sprites, fonts};
        fresh.Draw(sdl::Letterbox::Fit(kept.w, kept.h), whole.get());
        int differing = 0;
        for (int y = 0; y < kept.h; ++y) {
            const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(kept.pixels) + y * kept.pitch);
            const auto* b = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(whole->pixels) + y * whole->pitch);
            for (int x = 0; x < kept.w; ++x) {
                // The comparison yields 0 or 1, so this counts pixels, not channels. There is no
                // tolerance: a colour off by one step in one channel counts.
                differing += (a[x] & 0x00FFFFFFu) != (b[x] & 0x00FFFFFFu);
            }
        }
        return differing;
    }

    // Members are built in the order they are declared, so both libraries must stay above the
    // renderer, whose constructor takes them.
    sdl::FontLibrary fonts{std::string(QUILLET_TEST_ASSETS) + "/fonts"};
    sdl::SpriteLibrary sprites{std::string(QUILLET_TEST_ASSETS) + "/sprites"};
    sdl::TreeRenderer renderer{sprites, fonts};
    sdl::SurfacePtr frame;
    // Both constants are masked as At() masks a pixel; with the alpha byte left in, no comparison
    // could hold.
    const uint32_t background = sdl::TreeRenderer::kBackground & 0x00FFFFFFu;
    const uint32_t bars = sdl::TreeRenderer::kBars & 0x00FFFFFFu;
};

TEST_F(TreeRendererTest, ChildrenGoOverParentsAndLaterSiblingsOverEarlierOnes) {
    // The parent covers 240 to 840 across and 660 to 1260 up, the child 440 to 640 across, and the
    // later rectangle 650 to 750. So (300, 700) meets the parent alone, (540, 960) parent and
    // child, and (700, 960) parent and later sibling, which isolates each overlap.
    GameObject* parent = Solid("Parent", nullptr, {540, 960}, {600, 600}, {1, 0, 0});
    Solid("Child", parent, {540, 960}, {200, 200}, {0, 1, 0});
    Solid("Later", nullptr, {700, 960}, {100, 100}, {0, 0, 1});
    Draw();
    EXPECT_EQ(At({540, 960}), 0x00FF00u);
    EXPECT_EQ(At({300, 700}), 0xFF0000u);
    EXPECT_EQ(At({700, 960}), 0x0000FFu);
    EXPECT_EQ(At({100, 100}), background);
}

TEST_F(TreeRendererTest, CanvasGroupAlphaMultipliesDownTheTreeAndHiddenThingsAreNotDrawn) {
    GameObject* group = GameObject::Create("Group");
    group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // The group's 0.5 times the colour's own 0.5 leaves an alpha of 0.25. The image has no alpha
    // setting of its own beyond its colour, so the result shows that the group reaches its child.
    Solid("Half", group, {300, 960}, {200, 200}, Color::White().WithAlpha(0.5f));
    Solid("Inactive", nullptr, {700, 960}, {200, 200}, {1, 0, 0})->SetActive(false);
    Solid("Disabled", nullptr, {700, 500}, {200, 200}, {1, 0, 0})->GetComponent<Image>()->SetEnabled(false);
    Draw();
    // A quarter of white over the background.
    const uint32_t quarter = At({300, 960});
    for (int shift : {0, 8, 16}) {
        const int bg = static_cast<int>((background >> shift) & 0xFF);
        // White at a quarter moves a channel from bg to bg + (255 - bg) / 4; a channel at 40 would
        // end near 93. The margin of 2 absorbs rounding in the blend and in the integer division.
        EXPECT_NEAR(static_cast<int>((quarter >> shift) & 0xFF), bg + (255 - bg) / 4, 2);
    }
    EXPECT_EQ(At({700, 960}), background);
    EXPECT_EQ(At({700, 500}), background);
}

TEST_F(TreeRendererTest, AScrollViewportClipsItsContent) {
    GameObject* view = Solid("View", nullptr, {540, 960}, {400, 400}, {0, 0, 0});
    auto* scroll = view->AddComponent<ScrollRect>();
    // The view serves as its own viewport, 340 to 740 across and 760 to 1160 up. The content
    // reaches from 460 to 1460 up, so the point at height 1300 lies inside the content but outside
    // the clip.
    scroll->SetViewport(view);
    GameObject* content = Solid("Content", view, {540, 960}, {1000, 1000}, {1, 1, 0});
    scroll->SetContent(content);
    Draw();
    EXPECT_EQ(At({540, 960}), 0xFFFF00u);
    EXPECT_EQ(At({540, 1300}), background);  // content beyond the viewport
}

TEST_F(TreeRendererTest, RotationTurnsAboutThePivot) {
    GameObject* bar = Solid("Bar", nullptr, {540, 960}, {600, 60}, {1, 1, 1});
    // Unturned, the bar covers 240 to 840 across and 930 to 990 up; turned about its centre it
    // covers 510 to 570 across and 660 to 1260 up. The first point lies only in the turned shape
    // and the second only in the unturned one.
    bar->Transform().SetLocalRotation(90.0f);
    Draw();
    EXPECT_EQ(At({545, 1200}), 0xFFFFFFu);
    EXPECT_EQ(At({800, 965}), background);
}

TEST_F(TreeRendererTest, NothingIsDrawnOnTheBars) {
    Solid("Wide", nullptr, {540, 960}, {3000, 200}, {1, 0, 0});
    sdl::SurfacePtr wide(SDL_CreateRGBSurfaceWithFormat(0, 400, 192, 32, SDL_PIXELFORMAT_ARGB8888));
    Draw(wide.get());
    const auto* px = static_cast<const uint32_t*>(wide->pixels);
    EXPECT_EQ(px[96 * 400 + 10] & 0x00FFFFFFu, sdl::TreeRenderer::kBars & 0x00FFFFFFu);
    // Row 96, column 200 is the middle of the window and so of the screen, where the rectangle
    // must show.
    EXPECT_EQ(px[96 * 400 + 200] & 0x00FFFFFFu, 0xFF0000u);
}

// A window wider than 9:16 (400 x 192: the screen is 108 pixels wide, 146 from the left edge).
TEST_F(TreeRendererTest, SceneryFillsTheBarsMirroredOrDrawnOutAndAVeilCoversThemEvenly) {
    GameObject* ground = Solid("Ground", nullptr, {540, 960}, {1080, 1920}, {0, 0.5f, 0});
    // The ground asks for its edges to be drawn out, while the left half below keeps the
    // component's default fill, which mirrors. The two meet on the bars, where the ground shows
    // through wherever the mirrored half leaves a gap.
    ground->AddComponent<WindowBleed>()->fill = WindowBleed::Fill::kEdgeStretched;
    GameObject* left = Solid("LeftHalf", nullptr, {270, 960}, {540, 1920}, {1, 0, 0});
    left->AddComponent<WindowBleed>();
    GameObject* veil = GameObject::Create("Veil");
    veil->Transform().SetSize({1080, 1920});
    veil->Transform().SetPosition({540, 960});
    // The veil lies over both and carries a translucent colour. If it were blended twice somewhere
    // on the bars, or left out there, those columns would no longer match the red and green
    // sampled inside the screen.
    auto* dim = veil->AddComponent<Image>();
    dim->SetSprite("dim");
    dim->SetColor({0, 0, 0.2f, 0.6f});
    veil->AddComponent<WindowBleed>();
    sdl::SurfacePtr wide(SDL_CreateRGBSurfaceWithFormat(0, 400, 192, 32, SDL_PIXELFORMAT_ARGB8888));
    Draw(wide.get());
    const auto* row = static_cast<const uint32_t*>(wide->pixels) + 96 * 400;
    // Takes a reference x that may lie off the screen: -270 gives column 146 - 27 = 119 and 1890
    // gives column 335. The row pointer already stands at row 96, halfway down.
    const auto at = [&](float referenceX) { return row[static_cast<int>(146 + referenceX / 10.0f)] & 0x00FFFFFFu; };
    // The expected colours are read from the picture instead of computed, since the veil changes
    // both. The check that they differ matters: if they were equal, the comparisons after it would
    // prove nothing.
    const uint32_t red = at(270);
    const uint32_t green = at(810);
    EXPECT_NE(red, green);
    EXPECT_EQ(at(-270), red) << "mirrored across the left edge";
    EXPECT_EQ(at(-810), green) << "the ground drawn out beyond the mirrored half";
    EXPECT_EQ(at(1350), green);
    EXPECT_EQ(at(1890), red) << "mirrored across the right edge";
    EXPECT_EQ(at(2430), red) << "the screen again, beyond its mirror image";
    for (int x = 0; x < 400; ++x) {
        // The red half and its mirror image meet at the left edge and cover columns 92 to 199. On
        // the right the mirror image of the screen runs from column 254 to 361, with its red part
        // starting at 146 + 162 = 308; from column 362 the screen repeats, red first, so red goes
        // on to the window's edge.
        const uint32_t expected = (x >= 146 - 54 && x < 146 + 54) || x >= 146 + 162 ? red : green;
        ASSERT_EQ(row[x] & 0x00FFFFFFu, expected) << "column " << x << ": the veil once, evenly, and no seam";
    }
    // The screen's edges halfway through a pixel: still no seam.
    GameObject::DestroyImmediate(left);
    // (401 - 108) / 2 = 146.5, so both screen edges fall inside a pixel. With the red half gone,
    // the ground and the veil alone must give the same green in each column; a partly covered edge
    // pixel would show up as another colour.
    sdl::SurfacePtr odd(SDL_CreateRGBSurfaceWithFormat(0, 401, 192, 32, SDL_PIXELFORMAT_ARGB8888));
    Draw(odd.get());
    const auto* oddRow = static_cast<const uint32_t*>(odd->pixels) + 96 * 401;
    for (int x = 0; x < 401; ++x) {
        ASSERT_EQ(oddRow[x] & 0x00FFFFFFu, green) << "column " << x << " of 401";
    }
}

// A band drawn out to the window's edges runs on only past the edges of the screen it reaches: a
// header at the screen's top fills the room above a tall screen and beside a wide one, never the
// room below.
TEST_F(TreeRendererTest, ABandAtTheTopIsDrawnOutOnlyPastTheEdgesItReaches) {
    // The header covers heights 1720 to 1920 and the full width, so it touches the top, left and
    // right edges of the screen but not the bottom.
    GameObject* header = Solid("Header", nullptr, {540, 1820}, {1080, 200}, {0, 0, 1});
    header->AddComponent<WindowBleed>()->fill = WindowBleed::Fill::kEdgeStretched;
    const uint32_t blue = 0x0000FFu;
    sdl::SurfacePtr tall(SDL_CreateRGBSurfaceWithFormat(0, 108, 300, 32, SDL_PIXELFORMAT_ARGB8888));
    Draw(tall.get());  // the screen's rows are 54 to 246
    const auto pixel = [](const SDL_Surface& s, int x, int y) {
        return static_cast<const uint32_t*>(s.pixels)[y * s.w + x] & 0x00FFFFFFu;
    };
    EXPECT_EQ(pixel(*tall, 54, 10), blue) << "above the screen";
    EXPECT_EQ(pixel(*tall, 54, 60), blue) << "the band itself";
    // Row 150 shows height 1920 + (54 - 150) x 10 = 960, well below the band, so the drawing out
    // must not have filled the screen itself.
    EXPECT_NE(pixel(*tall, 54, 150), blue);
    EXPECT_NE(pixel(*tall, 54, 290), blue) << "below the screen";
    sdl::SurfacePtr wide(SDL_CreateRGBSurfaceWithFormat(0, 400, 192, 32, SDL_PIXELFORMAT_ARGB8888));
    Draw(wide.get());  // the screen's columns are 146 - 54 to 146 + 54
    EXPECT_EQ(pixel(*wide, 5, 5), blue) << "left of the screen";
    EXPECT_EQ(pixel(*wide, 395, 5), blue) << "right of the screen";
    // Row 5 is height 1870, inside the band, while row 100 is height 920, below it: beside the
    // screen the band keeps its own height.
    EXPECT_NE(pixel(*wide, 5, 100), blue);
}

// The map in a scroll view over the whole screen goes on above and below it: on a window taller
// than 9:16 (108 x 300: the screen's rows are 54 to 246) the room there shows the map's content
// where it lies, not the screen mirrored, and it moves as the map scrolls; a control at the
// screen's top stays on the screen. Beside a wide window the map's own picture is mirrored.
TEST_F(TreeRendererTest, ContentThatGoesOnShowsAboveAndBelowATallScreenWhereItLies) {
    GameObject* view = GameObject::Create("View");
    view->Transform().SetSize({1080, 1920});
    view->Transform().SetPosition({540, 960});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetViewport(view);
    // Only the map asks to be continued; the coloured pieces are its children and must follow it
    // above and below the screen without a component of their own. The white bar is outside the
    // map and has none either.
    GameObject* map = Solid("Map", view, {540, 960}, {1080, 3120}, {0, 1, 0});  // from -600 to 2520
    map->AddComponent<WindowBleed>()->fill = WindowBleed::Fill::kContinued;
    scroll->SetContent(map);
    Solid("Above", map, {540, 2200}, {1080, 400}, {1, 0, 0});
    Solid("Top", map, {540, 1710}, {1080, 420}, {0, 0, 1});
    Solid("Below", map, {540, -300}, {1080, 400}, {1, 1, 0});
    Solid("Bar", nullptr, {540, 1880}, {1080, 80}, {1, 1, 1});
    sdl::SurfacePtr tall(SDL_CreateRGBSurfaceWithFormat(0, 108, 300, 32, SDL_PIXELFORMAT_ARGB8888));
    const auto row = [&](int y) { return static_cast<const uint32_t*>(tall->pixels)[y * 108 + 50] & 0x00FFFFFFu; };
    // Pixel row y shows reference height 1920 + (54 - y) x 10.
    Draw(tall.get());
    // Row 20 is height 2260, inside the red piece (2000 to 2400). Row 50 is height 1960, in the
    // gap between the blue piece's top at 1920 and the red one's bottom at 2000, so the map's own
    // green shows; a mirrored screen would put the white bar there. Row 280 is height -340, inside
    // the yellow piece.
    EXPECT_EQ(row(20), 0xFF0000u) << "what lies above the screen, not the top of the screen mirrored";
    EXPECT_EQ(row(50), 0x00FF00u) << "the control at the screen's top stays on the screen";
    EXPECT_EQ(row(56), 0xFFFFFFu);
    EXPECT_EQ(row(280), 0xFFFF00u) << "what lies below the screen";
    map->Transform().SetPosition({540, 660});  // scrolled down by 300
    Draw(tall.get());
    // After the move the red piece covers 1700 to 2100 and the map ends at 2220. Row 30 (height
    // 2160) was red and turns green, row 40 (2060) is red, and row 5 (2410) lies past the map and
    // shows the bar colour.
    EXPECT_EQ(row(30), 0x00FF00u) << "redrawn as the map scrolls";
    EXPECT_EQ(row(40), 0xFF0000u);
    EXPECT_EQ(row(5), bars) << "past the map's end";
    EXPECT_EQ(DifferingFromAFreshFrame(*tall), 0);

    // The map goes back to its first place so that the wide window is checked against the
    // positions given above.
    map->Transform().SetPosition({540, 960});
    sdl::SurfacePtr wide(SDL_CreateRGBSurfaceWithFormat(0, 400, 192, 32, SDL_PIXELFORMAT_ARGB8888));
    Draw(wide.get());
    const auto* top = static_cast<const uint32_t*>(wide->pixels) + 20 * 400;  // reference height 1720
    EXPECT_EQ(top[200] & 0x00FFFFFFu, 0x0000FFu);
    // Column 100 is 46 pixels left of the screen. The blue piece covers this height on the screen,
    // yet green is expected here: the children are not part of the mirrored picture.
    EXPECT_EQ(top[100] & 0x00FFFFFFu, 0x00FF00u) << "beside the screen the map's own picture, mirrored";
}

TEST_F(TreeRendererTest, TheRendererPathFillsTheBarsAsTheCpuPathDoes) {
    GameObject* sky = GameObject::Create("Sky");
    sky->Transform().SetSize({1080, 1920});
    sky->Transform().SetPosition({540, 960});
    sky->AddComponent<Image>()->SetSprite("bg_look_1");
    sky->AddComponent<WindowBleed>()->fill = WindowBleed::Fill::kEdgeStretched;
    Solid("LeftHalf", nullptr, {270, 960}, {540, 1920}, {1, 0, 0, 0.5f})->AddComponent<WindowBleed>();
    // One window with bars at the sides and one with bars above and below, so both directions of
    // filling are compared.
    for (const std::pair<int, int>& size : {std::pair{400, 192}, std::pair{108, 300}}) {
        sdl::SurfacePtr cpu(SDL_CreateRGBSurfaceWithFormat(0, size.first, size.second, 32, SDL_PIXELFORMAT_ARGB8888));
        Draw(cpu.get());
        sdl::SurfacePtr viaSdl(SDL_CreateRGBSurfaceWithFormat(0, size.first, size.second, 32, SDL_PIXELFORMAT_ARGB8888));
        // The software renderer draws into the surface it was made from, which lets the SDL path
        // be read back as ordinary pixels without a window or a graphics card.
        SDL_Renderer* software = SDL_CreateSoftwareRenderer(viaSdl.get());
        ASSERT_NE(software, nullptr);
        {
            // The inner block ends the tree renderer before the SDL_Renderer it was built on is
            // destroyed, since SDL frees that renderer's textures along with it. The present comes
            // first because SDL may hold draw commands back until then.
            sdl::TreeRenderer sdlRenderer(software, sprites, fonts);
            sdlRenderer.Draw(sdl::Letterbox::Fit(size.first, size.second));
            SDL_RenderPresent(software);
        }
        SDL_DestroyRenderer(software);
        int differing = 0;
        for (int y = 0; y < size.second; ++y) {
            const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(cpu->pixels) + y * cpu->pitch);
            const auto* b = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(viaSdl->pixels) + y * viaSdl->pitch);
            for (int x = 0; x < size.first; ++x) {
                for (int shift : {0, 8, 16}) {
                    // The two paths sample and round differently, so a channel may be off by up to
                    // 24. The break counts a pixel once however many channels differ, and fewer
                    // than one pixel in a hundred may do so: 768 of the 400 x 192 window, 324 of
                    // the 108 x 300 one.
                    if (std::abs(static_cast<int>((a[x] >> shift) & 0xFF) - static_cast<int>((b[x] >> shift) & 0xFF)) > 24) {
                        ++differing;
                        break;
                    }
                }
            }
        }
        EXPECT_LT(differing, size.first * size.second / 100) << size.first << "x" << size.second;
    }
}

TEST_F(TreeRendererTest, OnlyAChangeAsksForAnotherFrame) {
    GameObject* g = Solid("Box", nullptr, {540, 960}, {200, 200}, {1, 0, 0});
    const auto box = sdl::Letterbox::Fit(108, 192);
    // Before the first frame there is nothing on the target, so a draw is needed even though the
    // tree has not changed since it was built.
    EXPECT_TRUE(renderer.NeedsDraw(box));
    Draw();
    EXPECT_FALSE(renderer.NeedsDraw(box));
    // Asking about another size depends on the letterbox alone; the tree is the same as in the
    // frame just drawn.
    EXPECT_TRUE(renderer.NeedsDraw(sdl::Letterbox::Fit(216, 384)));  // resized window
    g->GetComponent<Image>()->SetColor({0, 1, 0});
    EXPECT_TRUE(renderer.NeedsDraw(box));
}

TEST_F(TreeRendererTest, SpritesAndTextsShowInsideTheirRectangles) {
    GameObject* tile = GameObject::Create("Tile");
    tile->Transform().SetSizeDelta({600, 600});
    tile->AddComponent<Image>()->SetSprite("tile_green");
    GameObject* label = GameObject::Create("Label");
    label->Transform().SetSizeDelta({1000, 300});
    // The label stands 600 units above the screen's centre, at height 1560, which is pixel row 192
    // - 156 = 36, the row scanned below.
    label->Transform().SetAnchoredPosition({0, 600});
    auto* text = label->AddComponent<Text>();
    text->SetText("IIIII");
    text->SetFontSize(200);
    text->SetAlignment(TextAnchor::kMiddleLeft);
    text->SetColor({1, 1, 1});
    Draw();
    const uint32_t centre = At({540, 960});
    EXPECT_GT((centre >> 8) & 0xFF, (centre >> 16) & 0xFF);  // green face
    int lit = 0;
    for (int x = 0; x < 108; ++x) {
        const uint32_t p = static_cast<const uint32_t*>(frame->pixels)[(192 - 156) * 108 + x] & 0x00FFFFFFu;
        // Only fully white pixels count, so the softened edges of the letters are left out. At
        // least four must be lit, which rules out a missing text.
        lit += p == 0xFFFFFFu;
        if (x >= 54) {
            EXPECT_NE(p, 0xFFFFFFu) << x;  // left-aligned: nothing in the right half
        }
    }
    EXPECT_GT(lit, 3);
}

TEST_F(TreeRendererTest, TheRendererPathAndTheCpuPathDrawTheSamePicture) {
    // The scene brings together the kinds of drawing that could differ between the paths: a sliced
    // picture, a plain one, a text nested in both, and a translucent flat colour over them.
    GameObject* panel = GameObject::Create("Panel");
    panel->Transform().SetSizeDelta({900, 700});
    auto* face = panel->AddComponent<Image>();
    face->SetSprite("panel");
    face->SetType(Image::Type::kSliced);
    GameObject* tile = GameObject::Create("Tile", panel);
    tile->Transform().SetSizeDelta({300, 300});
    tile->AddComponent<Image>()->SetSprite("tile_yellow");
    auto* label = GameObject::Create("Label", tile)->AddComponent<Text>();
    label->GetRectTransform().SetSizeDelta({300, 300});
    label->SetText("Q");
    label->SetFontSize(180);
    label->SetColor({0.2f, 0.2f, 0.3f});
    Solid("Veil", nullptr, {540, 300}, {800, 200}, Color{1, 0, 0, 0.4f});

    Draw();
    sdl::SurfacePtr viaSdl(SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(viaSdl.get());
    ASSERT_NE(software, nullptr);
    {
        sdl::TreeRenderer sdlRenderer(software, sprites, fonts);
        sdlRenderer.Draw(sdl::Letterbox::Fit(108, 192));
        SDL_RenderPresent(software);
    }
    SDL_DestroyRenderer(software);
    int differing = 0;
    const auto* a = static_cast<const uint32_t*>(frame->pixels);
    const auto* b = static_cast<const uint32_t*>(viaSdl->pixels);
    for (int i = 0; i < 108 * 192; ++i) {
        for (int shift : {0, 8, 16}) {
            if (std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)) > 24) {
                ++differing;
                break;
            }
        }
    }
    // The limit is 207 pixels of the 20736 in the frame.
    EXPECT_LT(differing, 108 * 192 / 100);
}

// A frame that redraws only what changed must equal the same frame drawn whole, whatever the
// change: each case changes the scene after a first frame, and the kept surface is compared with
// a fresh renderer's whole frame.
TEST_F(TreeRendererTest, AFrameRedrawnInPiecesEqualsTheFrameDrawnWhole) {
    struct Case {
        const char* what;
        std::function<void(GameObject* root)> change;
    };
    // Each change finds its object by name because the tree is built anew for each case, so no
    // pointer could be stored here. Names that occur twice are reached by path: "View/Content" and
    // "Map/Content" are different objects.
    const Case cases[] = {
        {"moved", [](GameObject* r) { r->Find("Box")->Transform().SetPosition({300, 700}); }},
        {"recoloured", [](GameObject* r) { r->Find("Box")->GetComponent<Image>()->SetColor({0, 0, 1}); }},
        {"turned and scaled (sampled)",
         [](GameObject* r) {
             r->Find("Tile")->Transform().SetLocalRotation(17.0f);
             r->Find("Tile")->Transform().SetLocalScale({1.3f, 1.3f, 1});
         }},
        {"hidden", [](GameObject* r) { r->Find("Tile")->SetActive(false); }},
        {"order swapped", [](GameObject* r) { r->Find("Box")->SetAsLastSibling(); }},
        {"added", [](GameObject* r) { Solid("New", r, {800, 400}, {150, 150}, {0, 1, 1}); }},
        {"removed", [](GameObject* r) { GameObject::DestroyImmediate(r->Find("Box")); }},
        {"faded", [](GameObject* r) { r->AddComponent<CanvasGroup>()->SetAlpha(0.5f); }},
        {"text changed", [](GameObject* r) { r->Find("Label")->GetComponent<Text>()->SetText("WORD"); }},
        {"scrolled", [](GameObject* r) { r->Find("View/Content")->Transform().SetPosition({540, 1500}); }},
        {"scenery recoloured", [](GameObject* r) { r->Find("Back")->GetComponent<Image>()->SetColor({0.5f, 0.2f, 0.2f}); }},
        {"scrolled on past the screen", [](GameObject* r) { r->Find("Map/Content")->Transform().SetPosition({540, 1500}); }},
    };
    // The screen's shape, a landscape window and a tall one (scenery on the bars).
    const std::pair<int, int> sizes[] = {{270, 480}, {481, 270}, {270, 601}};
    for (const auto& [width, height] : sizes) {
    for (const Case& c : cases) {
        // Empties the engine so that a case does not meet the objects, or the change, of the case
        // before it.
        engine::Engine::Reset();
        GameObject* root = GameObject::Create("Root");
        root->Transform().SetSize({1080, 1920});
        root->Transform().SetPosition({540, 960});
        GameObject* sky = GameObject::Create("Sky", root);
        sky->Transform().SetSize({1080, 1920});
        sky->Transform().SetPosition({540, 960});
        sky->AddComponent<Image>()->SetSprite("bg_look_1");
        sky->AddComponent<WindowBleed>()->fill = WindowBleed::Fill::kEdgeStretched;
        Solid("Back", root, {540, 960}, {1080, 1500}, {0.3f, 0.3f, 0.3f, 0.7f})->AddComponent<WindowBleed>();
        // The box covers 350 to 650 across and 650 to 950 up and overlaps the tile (420 to 780,
        // 720 to 1080), so swapping their order, moving one or removing it changes pixels that
        // both had a part in.
        Solid("Box", root, {500, 800}, {300, 300}, {1, 0, 0});
        GameObject* tile = GameObject::Create("Tile", root);
        tile->Transform().SetSize({360, 360});
        tile->Transform().SetPosition({600, 900});
        tile->AddComponent<Image>()->SetSprite("tile_yellow");
        GameObject* label = GameObject::Create("Label", root);
        label->Transform().SetSize({600, 200});
        label->Transform().SetPosition({540, 1400});
        label->AddComponent<Text>()->SetText("QUILL");
        label->GetComponent<Text>()->SetFontSize(120);
        GameObject* view = Solid("View", root, {540, 300}, {600, 300}, {0, 0, 0});
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->SetViewport(view);
        scroll->SetContent(Solid("Content", view, {540, 300}, {200, 800}, {1, 1, 0}));
        // A view along the screen's top whose content goes on above it.
        GameObject* map = GameObject::Create("Map", root);
        map->Transform().SetSize({1080, 400});
        map->Transform().SetPosition({540, 1720});
        auto* mapScroll = map->AddComponent<ScrollRect>();
        mapScroll->SetViewport(map);
        // The content reaches from 1300 to 2300 while its view ends at the screen's top, 1920. On
        // the tall window the part above shows on the bar, so scrolling must redraw there too.
        GameObject* mapContent = Solid("Content", map, {540, 1800}, {1080, 1000}, {0.2f, 0.6f, 0.3f});
        mapContent->AddComponent<WindowBleed>()->fill = WindowBleed::Fill::kContinued;
        Solid("Road", mapContent, {500, 2000}, {200, 300}, {0.9f, 0.8f, 0.6f});
        mapScroll->SetContent(mapContent);

        sdl::SurfacePtr kept(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        // A renderer for each case, so nothing kept from another scene or size can help or spoil
        // the result.
        sdl::TreeRenderer incremental{sprites, fonts};
        const auto box = sdl::Letterbox::Fit(width, height);
        incremental.Draw(box, kept.get());
        // The same tree drawn a second time must leave the list of redrawn rectangles empty. This
        // also shows that the rectangles counted after the change come from the change alone.
        incremental.Draw(box, kept.get());
        EXPECT_TRUE(incremental.DirtyRects().empty()) << c.what << " at " << width << "x" << height << ": nothing changed, nothing drawn";
        c.change(root);
        incremental.Draw(box, kept.get());
        int64_t redrawn = 0;
        for (const SDL_Rect& r : incremental.DirtyRects()) {
            redrawn += static_cast<int64_t>(r.w) * r.h;
        }
        EXPECT_GT(redrawn, 0) << c.what << " at " << width << "x" << height;
        // These two changes reach most of the picture: the fade sits on the root and so on
        // everything, and the scenery covers 1500 of the screen's 1920 units, 78 percent, before
        // its mirrored part is added. The others must stay below 70 percent, 90720 pixels on the
        // 270 x 480 window.
        if (std::string(c.what) != "faded" && std::string(c.what) != "scenery recoloured") {
            EXPECT_LT(redrawn, width * height * 7 / 10) << c.what << " at " << width << "x" << height << ": only the changed part is redrawn";
        }

        EXPECT_EQ(DifferingFromAFreshFrame(*kept), 0) << c.what << " at " << width << "x" << height;
    }
    }
}

// Frame after frame, what the kept pictures and the kept composite give equals what a fresh
// renderer draws whole: a pose shown again is copied (nothing resampled), a new picture in the
// same pose is resampled, and what lies under a fading veil is kept composed, redrawn where it
// changes, until what it holds is no longer in place.
TEST_F(TreeRendererTest, KeptPicturesAndTheKeptCompositeDrawWhatAFreshRendererDraws) {
    // The order of the children gives the counts expected below: back and box lie under the tile,
    // which makes two, and back, box and tile lie under the veil, which makes three. The card
    // comes after the veil.
    GameObject* root = GameObject::Create("Root");
    root->Transform().SetSize({1080, 1920});
    root->Transform().SetPosition({540, 960});
    Solid("Back", root, {540, 960}, {900, 1500}, {0.3f, 0.3f, 0.3f});
    Solid("Box", root, {500, 800}, {300, 300}, {1, 0, 0});
    GameObject* tile = GameObject::Create("Tile", root);
    tile->Transform().SetSize({360, 360});
    tile->Transform().SetPosition({600, 900});
    auto* face = tile->AddComponent<Image>();
    face->SetSprite("tile_yellow");
    GameObject* veil = Solid("Veil", root, {540, 960}, {1080, 1920}, {0, 0, 0});
    auto* fade = veil->AddComponent<CanvasGroup>();
    // The veil starts fully transparent, so the first steps exercise the tile alone.
    fade->SetAlpha(0.0f);
    Solid("Card", root, {540, 1300}, {400, 200}, {1, 1, 1});

    struct Step {
        const char* what;
        std::function<void()> change;
        int64_t resampled;  // -1: any number
        size_t under;       // things drawn from the kept composite
    };
    // The steps run in order on one renderer and build on each other: angle, sprite and scale stay
    // as the last step left them. Inserting or moving a step changes what is kept at that moment,
    // and with it the numbers of the steps after it.
    const Step steps[] = {
        {"turned", [&] { tile->Transform().SetLocalRotation(10.0f); }, 1, 0},
        {"turned further", [&] { tile->Transform().SetLocalRotation(12.5f); }, 1, 2},
        {"turned back: the kept picture", [&] { tile->Transform().SetLocalRotation(10.0f); }, 0, 2},
        {"a pose a hair away: the same picture", [&] { tile->Transform().SetLocalRotation(10.001f); }, 0, 2},
        {"another picture in that pose", [&] { face->SetSprite("tile_gray"); }, 1, 2},
        {"scaled", [&] { tile->Transform().SetLocalScale({1.1f, 1.1f, 1}); }, 1, 2},
        {"veil fading in", [&] { fade->SetAlpha(0.2f); }, -1, 2},
        {"veil fading on", [&] { fade->SetAlpha(0.4f); }, 0, 3},
        {"veil fading on, over what is kept", [&] { fade->SetAlpha(0.6f); }, 0, 3},
        {"card moved above the veil", [&] { root->Find("Card")->Transform().SetPosition({540, 1200}); }, 0, 3},
        {"box moved under the veil as it fades: redrawn in the composite",
         [&] {
             root->Find("Box")->Transform().SetPosition({450, 700});
             fade->SetAlpha(0.7f);
         },
         0, 3},
        {"veil fading on after that", [&] { fade->SetAlpha(0.8f); }, 0, 3},
        {"tile turned under the veil", [&] { tile->Transform().SetLocalRotation(-20.0f); }, 1, 3},
        {"box gone from under the veil: composed again", [&] { root->Find("Box")->SetActive(false); }, 0, 2},
    };
    sdl::SurfacePtr kept(SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::TreeRenderer incremental{sprites, fonts};
    const auto box = sdl::Letterbox::Fit(270, 480);
    incremental.Draw(box, kept.get());
    for (const Step& step : steps) {
        step.change();
        incremental.Draw(box, kept.get());
        // The counters describe the last Draw only, so they are read before anything else is drawn
        // with this renderer; the comparison below uses a renderer of its own.
        if (step.resampled >= 0) {
            EXPECT_EQ(incremental.LastStats().resampled, step.resampled) << step.what;
        }
        EXPECT_EQ(incremental.LastStats().under, step.under) << step.what;
        const int differing = DifferingFromAFreshFrame(*kept);
        EXPECT_EQ(differing, 0) << step.what;
    }
}

// The frames after the first decode, a few at a time, what later scenes draw at this scale: a
// scene built once they are done finds its pictures ready.
TEST_F(TreeRendererTest, PicturesWarmedAfterTheFirstFrameLeaveNothingToDecodeOnALaterScenesFirstFrame) {
    const auto box = sdl::Letterbox::Fit(540, 960);
    sdl::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888));
    GameObject* splash = GameObject::Create("Splash");
    splash->Transform().SetSize({48, 48});
    splash->AddComponent<Image>()->SetSprite("splash_dot");
    int frames = 0;
    // At least two frames are drawn, because warming starts only after the first and the loop
    // would otherwise end at once. The limit of 600 keeps it from running for ever. The position
    // changes with each frame, so there is something to redraw each time.
    for (; frames < 600 && (frames < 2 || sprites.Warming()); ++frames) {
        splash->Transform().SetPosition({540, 960.0f + static_cast<float>(frames % 10)});  // an animated splash
        renderer.Draw(box, target.get());
    }
    ASSERT_FALSE(sprites.Warming()) << "still warming after " << frames << " frames";
    // The splash goes before the count is taken, so the later scene consists only of the pictures
    // listed next.
    GameObject::DestroyImmediate(splash);

    struct Shown {
        const char* sprite;
        Vector2 size;
        bool sliced;
    };
    const Shown scene[] = {{"bg_look_3", {1080, 1920}, false}, {"map_section_2", {1080, 2048}, false},
                           {"tile_green", {164, 164}, false},  {"settings", {80, 80}, false},
                           {"coin", {96, 96}, false},          {"panel", {900, 700}, true}};
    for (const Shown& s : scene) {
        GameObject* g = GameObject::Create(s.sprite);
        g->Transform().SetSize(s.size);
        g->Transform().SetPosition({540, 960});
        auto* image = g->AddComponent<Image>();
        image->SetSprite(s.sprite);
        if (s.sliced) {
            image->SetType(Image::Type::kSliced);
        }
    }
    // The count is taken after the scene is built and before it is drawn, with the same letterbox
    // as the warming frames: pictures are prepared for one scale, and another size would ask for
    // others.
    const int loads = sprites.Loads();
    renderer.Draw(box, target.get());
    EXPECT_EQ(sprites.Loads(), loads);
    // An unchanged load count could also mean that nothing was drawn. Six pictures made for the
    // frame, one for each entry of the scene, show that it was.
    EXPECT_GE(renderer.LastStats().rasterised, 6);
}

// The first frame may wait for pictures decoded on other threads: its texts are painted before,
// and the frame draws them as it would have painted them itself.
TEST_F(TreeRendererTest, TextsPaintedAheadAreDrawnAsTheFrameWouldHavePaintedThem) {
    Solid("Backdrop", nullptr, {540, 960}, {1080, 1920}, {0.2f, 0.3f, 0.5f});
    GameObject* caption = GameObject::Create("Caption");
    caption->Transform().SetSize({900, 300});
    caption->Transform().SetPosition({540, 700});
    auto* text = caption->AddComponent<Text>();
    text->SetText("Quillet");
    text->SetFontSize(150);
    text->SetColor({1, 1, 1});
    GameObject* dot = GameObject::Create("Dot");
    dot->Transform().SetSize({48, 48});
    dot->Transform().SetPosition({540, 1200});
    dot->AddComponent<Image>()->SetSprite("splash_dot");

    const int loads = sprites.Loads();
    // The letterbox must be the one Draw() uses next, since a text's picture depends on the scale;
    // only then can the frame take the caption painted here.
    renderer.PaintTexts(sdl::Letterbox::Fit(frame->w, frame->h));
    EXPECT_EQ(sprites.Loads(), loads) << "painting the texts reads no picture";
    Draw();
    // The backdrop is a flat colour and needs no picture, and the caption is ready, which leaves
    // the dot.
    EXPECT_EQ(renderer.LastStats().rasterised, 1) << "the dot's picture only: the caption was painted";
    EXPECT_EQ(DifferingFromAFreshFrame(*frame), 0);
}

TEST_F(TreeRendererTest, ForgottenPicturesAreMadeAgainWhenShownAndOthersAreKept) {
    const auto sprite = [](const std::string& name, const std::string& picture, Vector2 centre, bool sliced) {
        GameObject* g = GameObject::Create(name);
        g->Transform().SetSize({300, 200});
        g->Transform().SetPosition(centre);
        auto* image = g->AddComponent<Image>();
        image->SetSprite(picture);
        if (sliced) {
            image->SetType(Image::Type::kSliced);
        }
        return g;
    };
    GameObject* dot = sprite("Dot", "splash_dot", {300, 600}, false);
    // The same sprite is shown plain and sliced on purpose: they are two pictures, and forgetting
    // by the start of the sprite's name must drop both.
    sprite("Panel", "splash_dot", {700, 600}, true);
    sprite("Button", "button_primary", {540, 1200}, true);
    Draw();
    ASSERT_EQ(renderer.LastStats().rasterised, 3);

    renderer.ForgetPictures("splash_");
    // Forgetting alone does not change the tree, and an unchanged tree is not redrawn.
    // Invalidating makes the next frame draw everything, so the count shows which pictures had to
    // be made again.
    renderer.Invalidate();
    Draw();
    EXPECT_EQ(renderer.LastStats().rasterised, 2) << "the dot's plain and sliced pictures, not the button's";
    EXPECT_EQ(DifferingFromAFreshFrame(*frame), 0);

    renderer.ForgetPictures("splash_");
    // This time there is no invalidation: only the dot's old and new places are redrawn, and the
    // panel, whose picture is forgotten too, keeps the pixels already in the frame.
    dot->Transform().SetPosition({300, 400});  // moved: drawn again from a picture made again
    Draw();
    EXPECT_EQ(DifferingFromAFreshFrame(*frame), 0);
}

TEST(SoftwareGl, MesasCpuRasterisersAreToldFromGraphicsCards) {
    // The names are GL renderer strings. A graphics card's string may also mention Mesa or LLVM,
    // as two of the entries here do, so neither word is enough to recognise a CPU rasteriser.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true}, {"softpipe", true}, {"Software Rasterizer", true},
        {"Mesa X11 swrast", true}, {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false}, {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
        {"", false},
    };
    for (const auto& [name, cpu] : cases) {
        EXPECT_EQ(sdl::IsSoftwareGl(name), cpu) << name;
    }
}

}  // namespace
