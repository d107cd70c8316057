#include "app/templates/MapSectionTemplates.h"

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/templates/PopupTemplateKit.h"
#include "map/LevelButton.h"
#include "map/MapBackground.h"
#include "platform/engine/Button.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/WindowBleed.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using nlohmann::json;

constexpr float kNumberHeight = 64.0f;
constexpr float kNumberLift = 4.0f;  // the node's face sits above its lip

struct StarLayout {
    std::string name;
    Vector2 offset;
    float size = 56.0f;
    float rotation = 0.0f;
};

struct Layout {
    float width = 1080.0f;
    Vector2 nodeSize{160.0f, 160.0f};
    std::vector<StarLayout> stars;
    std::string openSprite = "level_node";
    std::string doneSprite = "level_node_done";
    std::string currentSprite = "level_node_current";
    std::string lockedSprite = "level_node_locked";
    std::string lockSprite = "lock";
    Vector2 lockOffset{42.0f, -40.0f};
    float lockSize = 60.0f;
    std::string paddingSprite = "map_padding";
    Vector2 paddingSize{1080.0f, MapSectionTemplates::kPaddingHeight};
    std::string markerSprite = "marker";
    Vector2 markerSize{150.0f, 260.0f};
    struct Section {
        std::string sprite;
        float height = 2048.0f;
        std::vector<Vector2> nodes;  // from the bottom-left corner
    };
    std::vector<Section> sections;
};

Vector2 ReadVector(const json& j, Vector2 fallback) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) {
        return fallback;
    }
    return {j[0].get<float>(), j[1].get<float>()};
}

Layout ReadLayout() {
    Layout layout;
    const std::optional<std::string> text = engine::Resources::LoadText(MapSectionTemplates::kLayoutAsset);
    if (!text) {
        engine::Log::Error(std::string("The map layout ") + MapSectionTemplates::kLayoutAsset + " is missing");
        return layout;
    }
    const json j = json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("sections") || !j["sections"].is_array()) {
        engine::Log::Error(std::string("The map layout ") + MapSectionTemplates::kLayoutAsset + " cannot be read");
        return layout;
    }
    layout.width = j.value("width", layout.width);
    layout.nodeSize = ReadVector(j.value("nodeSize", json()), layout.nodeSize);
    for (const json& star : j.value("stars", json::array())) {
        layout.stars.push_back({star.value("star", std::string()), ReadVector(star.value("offset", json()), {}),
                                star.value("size", 56.0f), star.value("rotation", 0.0f)});
    }
    const json sprites = j.value("nodeSprites", json::object());
    layout.openSprite = sprites.value("open", layout.openSprite);
    layout.doneSprite = sprites.value("done", layout.doneSprite);
    layout.currentSprite = sprites.value("current", layout.currentSprite);
    layout.lockedSprite = sprites.value("locked", layout.lockedSprite);
    const json lock = j.value("lock", json::object());
    layout.lockSprite = lock.value("sprite", layout.lockSprite);
    layout.lockOffset = ReadVector(lock.value("offset", json()), layout.lockOffset);
    layout.lockSize = lock.value("size", layout.lockSize);
    const json padding = j.value("padding", json::object());
    layout.paddingSprite = padding.value("sprite", layout.paddingSprite);
    layout.paddingSize = ReadVector(padding.value("size", json()), layout.paddingSize);
    const json marker = j.value("marker", json::object());
    layout.markerSprite = marker.value("sprite", layout.markerSprite);
    layout.markerSize = ReadVector(marker.value("size", json()), layout.markerSize);
    for (const json& s : j["sections"]) {
        Layout::Section section;
        section.sprite = s.value("sprite", std::string());
        section.height = s.value("height", section.height);
        for (const json& node : s.value("nodes", json::array())) {
            section.nodes.push_back(ReadVector(node, {}));
        }
        layout.sections.push_back(std::move(section));
    }
    return layout;
}

// Read again at every registration, so that it follows the assets folder in use.
std::shared_ptr<const Layout>& RegisteredLayout() {
    static std::shared_ptr<const Layout> layout;
    return layout;
}

const Layout& CachedLayout() {
    if (!RegisteredLayout()) {
        RegisteredLayout() = std::make_shared<const Layout>(ReadLayout());
    }
    return *RegisteredLayout();
}

GameObject* Place(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    g->Transform().SetAnchoredPosition(position);
    g->Transform().SetSizeDelta(size);
    return g;
}

engine::Image* AddImage(GameObject& g, const std::string& sprite, bool raycast) {
    auto* image = g.AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(raycast);
    return image;
}

LevelButton* BuildNode(GameObject& section, int index, Vector2 centre, const Layout& layout) {
    GameObject* node = Place("Level_" + std::to_string(index + 1), &section, centre, layout.nodeSize);
    auto* button = node->AddComponent<LevelButton>();
    button->nodeImage = AddImage(*node, layout.lockedSprite, true);
    button->button = node->AddComponent<engine::Button>();
    button->openSprite = layout.openSprite;
    button->doneSprite = layout.doneSprite;
    button->currentSprite = layout.currentSprite;
    button->lockedSprite = layout.lockedSprite;

    GameObject* number = Place("Number", node, {0.0f, kNumberLift}, {LevelButton::kNumberWidth, kNumberHeight});
    auto* text = number->AddComponent<engine::Text>();
    text->SetFont(PopupTemplateKit::Font(true));
    text->SetFontSize(LevelButton::kNumberMaxSize);
    text->SetColor(PopupTemplateKit::kInk);
    text->SetAlignment(engine::TextAnchor::kMiddleCenter);
    text->SetRaycastTarget(false);
    button->numberText = text;

    for (const StarLayout& s : layout.stars) {
        GameObject* star = Place(s.name, node, s.offset, {s.size, s.size});
        star->Transform().SetLocalRotation(s.rotation);
        AddImage(*star, "star_filled", false);
        star->SetActive(false);
        if (s.name == "LeftStar") {
            button->LeftStar = star;
        } else if (s.name == "MiddleStar") {
            button->MiddleStar = star;
        } else if (s.name == "RightStar") {
            button->RightStar = star;
        }
    }
    GameObject* lock = Place("Lock", node, layout.lockOffset, {layout.lockSize, layout.lockSize});
    AddImage(*lock, layout.lockSprite, false);
    button->Lock = lock;
    return button;
}

void BuildSection(GameObject& root, const Layout& layout, size_t design) {
    const Layout::Section& data = layout.sections.at(design);
    engine::RectTransform& rect = root.Transform();
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({layout.width, data.height});
    AddImage(root, data.sprite, true);  // takes the drags that scroll the map
    root.AddComponent<engine::WindowBleed>()->fill = engine::WindowBleed::Fill::kContinued;  // the map goes on
    auto* section = root.AddComponent<MapBackground>();
    if (design == 0) {
        GameObject* padding = GameObject::Create("Padding", &root);
        engine::RectTransform& p = padding->Transform();
        p.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        p.SetPivot({0.5f, 1.0f});
        p.SetSizeDelta(layout.paddingSize);
        AddImage(*padding, layout.paddingSprite, true);
        padding->AddComponent<engine::WindowBleed>()->fill = engine::WindowBleed::Fill::kContinued;
        padding->SetActive(false);
        section->paddingImage = padding;
    }
    const Vector2 half{layout.width * 0.5f, data.height * 0.5f};
    for (size_t i = 0; i < data.nodes.size(); ++i) {
        section->levelButtons.emplace_back(BuildNode(root, static_cast<int>(i), data.nodes[i] - half, layout));
    }
}

}  // namespace

std::vector<std::string> MapSectionTemplates::Paths() {
    std::vector<std::string> paths;
    for (size_t i = 0; i < CachedLayout().sections.size(); ++i) {
        paths.push_back(PathOf(static_cast<int>(i)));
    }
    return paths;
}

std::string MapSectionTemplates::MarkerSprite() { return CachedLayout().markerSprite; }

engine::Vector2 MapSectionTemplates::MarkerSize() { return CachedLayout().markerSize; }

void MapSectionTemplates::Register() {
    RegisteredLayout() = std::make_shared<const Layout>(ReadLayout());
    std::shared_ptr<const Layout> layout = RegisteredLayout();
    for (size_t i = 0; i < layout->sections.size(); ++i) {
        if (layout->sections[i].nodes.size() != 20) {
            engine::Log::Error("Map section " + std::to_string(i + 1) + " has " +
                               std::to_string(layout->sections[i].nodes.size()) + " level nodes instead of 20");
        }
        engine::Resources::Register(PathOf(static_cast<int>(i)),
                                    [layout, i](GameObject& root) { BuildSection(root, *layout, i); });
    }
}

namespace {
const bool kRegistered = engine::ContentRegistry::Add([] { MapSectionTemplates::Register(); });
}  // namespace
