#include "app/WidgetGallery.h"

#include <cmath>
#include <map>
#include <string>

#include "app/WidgetGalleryList.h"
#include "platform/engine/Button.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/RecyclingScrollList.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Ref;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

const Color kInk{0x2F / 255.0f, 0x31 / 255.0f, 0x50 / 255.0f};
const Color kInkSoft{0x5A / 255.0f, 0x5F / 255.0f, 0x80 / 255.0f};
const Color kCloud{0xF3 / 255.0f, 0xF4 / 255.0f, 0xFA / 255.0f};
const Color kBrandDark{0x4B / 255.0f, 0x3D / 255.0f, 0xB8 / 255.0f};
const Color kButtonLip{0x2A / 255.0f, 0x8A / 255.0f, 0x4C / 255.0f};

// An object anchored at its parent's centre, `offset` away from it.
GameObject* Place(const std::string& name, GameObject* parent, Vector2 offset, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    g->Transform().SetAnchoredPosition(offset);
    g->Transform().SetSizeDelta(size);
    return g;
}

GameObject* Stretch(const std::string& name, GameObject* parent, Vector2 inset = {}) {
    GameObject* g = GameObject::Create(name, parent);
    g->Transform().SetAnchors({0, 0}, {1, 1});
    g->Transform().SetOffsetMin(inset);
    g->Transform().SetOffsetMax({-inset.x, -inset.y});
    return g;
}

Image* AddImage(GameObject* g, const std::string& sprite, bool sliced = false) {
    auto* image = g->AddComponent<Image>();
    image->SetSprite(sprite);
    if (sliced) {
        image->SetType(Image::Type::kSliced);
    }
    return image;
}

Text* AddText(GameObject* g, const std::string& content, int size, Color color, TextAnchor align = TextAnchor::kMiddleCenter) {
    auto* text = g->AddComponent<Text>();
    text->SetText(content);
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(align);
    text->SetRaycastTarget(false);
    return text;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& content, Vector2 offset, Vector2 size,
            int fontSize = 40, TextAnchor align = TextAnchor::kMiddleLeft) {
    return AddText(Place(name, parent, offset, size), content, fontSize, kInk, align);
}

void Outline(Text* text, Color color, float width) {
    text->SetOutlineEnabled(true);
    text->SetOutlineColor(color);
    text->SetOutlineWidth(width);
}

void BuildHeader(GameObject* root) {
    GameObject* header = GameObject::Create("Header", root);
    header->Transform().SetAnchors({0, 1}, {1, 1});
    header->Transform().SetPivot({0.5f, 1});
    header->Transform().SetSizeDelta({0, 180});
    AddImage(header, "panel_header", true);
    Text* title = AddText(Stretch("Title", header, {40, 24}), "Widget Gallery", 72, Color::White());
    Outline(title, kBrandDark, 5.0f);
}

void BuildImages(GameObject* root) {
    GameObject* row = Place("Images", root, {0, 610}, {1000, 200});
    const char* tiles[] = {"tile_green", "tile_yellow", "tile_gray", "tile_typed"};
    const char* letters[] = {"Q", "U", "I", "L"};
    const Color halos[] = {{0.84f, 0.96f, 0.87f}, {1.0f, 0.95f, 0.77f}, {0.88f, 0.89f, 0.93f}, Color::White()};
    for (int i = 0; i < 4; ++i) {
        GameObject* tile = Place(std::string("Tile") + letters[i], row, {-390.0f + 170.0f * i, 0}, {160, 160});
        AddImage(tile, tiles[i]);
        Text* letter = AddText(Stretch("Letter", tile), letters[i], 90, kInk);
        Outline(letter, halos[i], 4.0f);
    }
    GameObject* star = Place("RotatedStar", row, {300, 10}, {120, 120});
    AddImage(star, "star_filled");
    star->Transform().SetLocalRotation(20.0f);
    GameObject* marker = Place("MirroredMarker", row, {430, 0}, {90, 156});
    AddImage(marker, "marker");
    marker->Transform().SetLocalScale({-1, 1, 1});
}

void BuildTexts(GameObject* panel) {
    Text* rich = Label(panel, "RichText", "Rich text: <color=#43B56AFF>green</color>, <color=#F0B429FF>yellow</color> and "
                                          "<color=#8A90A6FF>gray</color> letters",
                       {0, 330}, {880, 110}, 42, TextAnchor::kMiddleCenter);
    rich->SetWrap(true);
    GameObject* fitBox = Place("BestFitBox", panel, {-210, 200}, {440, 100});
    AddImage(fitBox, "counter_pill", true);
    Text* fit = AddText(Stretch("BestFit", fitBox, {36, 14}), "Best fit shrinks this long sentence into its box", 48, kInk);
    fit->SetBestFit(true, 14, 48);
    Text* outlined = Label(panel, "Outlined", "Outlined", {230, 200}, {380, 110}, 68, TextAnchor::kMiddleCenter);
    outlined->SetColor(Color::White());
    Outline(outlined, kBrandDark, 6.0f);
}

void BuildButton(GameObject* panel, WidgetGallery* gallery) {
    GameObject* button = Place("Button", panel, {-220, 60}, {380, 130});
    AddImage(button, "button_primary", true);
    Text* caption = AddText(Stretch("Caption", button, {20, 16}), "Tap me", 52, Color::White());
    Outline(caption, kButtonLip, 4.0f);
    Text* count = Label(panel, "ClickCount", "Clicks: 0", {210, 66}, {400, 90}, 44);
    Ref<Text> countRef = count;
    gallery->Keep(button->AddComponent<engine::Button>()->onClick.Subscribe([gallery, countRef] {
        gallery->CountClick();
        if (countRef) {
            countRef->SetText("Clicks: " + std::to_string(gallery->Clicks()));
        }
    }));
}

void BuildSlider(GameObject* panel, WidgetGallery* gallery) {
    GameObject* root = Place("Slider", panel, {-110, -70}, {600, 88});
    auto* slider = root->AddComponent<engine::Slider>();
    AddImage(Place("Track", root, {0, 0}, {600, 48}), "slider_track", true);
    GameObject* fillArea = Stretch("FillArea", root, {0, 20});
    GameObject* fill = Stretch("Fill", fillArea);
    AddImage(fill, "slider_fill", true);
    GameObject* handleArea = Stretch("HandleArea", root, {22, 0});
    GameObject* handle = Place("Handle", handleArea, {0, 0}, {88, 88});
    handle->Transform().SetAnchors({0, 0}, {0, 1});
    handle->Transform().SetSizeDelta({88, 0});
    AddImage(handle, "slider_knob");
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    Text* value = Label(panel, "SliderValue", "75%", {310, -70}, {180, 90}, 44, TextAnchor::kMiddleRight);
    Ref<Text> valueRef = value;
    gallery->Keep(slider->onValueChanged.Subscribe([valueRef](float v) {
        if (valueRef) {
            valueRef->SetText(std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%");
        }
    }));
    slider->SetValue(0.75f);
}

void BuildToggle(GameObject* panel, WidgetGallery* gallery) {
    GameObject* root = Place("Toggle", panel, {-330, -200}, {160, 90});
    AddImage(root, "toggle_off");
    Image* on = AddImage(Stretch("On", root), "toggle_on");
    auto* toggle = root->AddComponent<engine::Toggle>();
    toggle->SetGraphic(on);
    Text* state = Label(panel, "ToggleState", "Toggle is off", {20, -200}, {500, 90}, 44);
    Ref<Text> stateRef = state;
    gallery->Keep(toggle->onValueChanged.Subscribe([stateRef](bool isOn) {
        if (stateRef) {
            stateRef->SetText(isOn ? "Toggle is on" : "Toggle is off");
        }
    }));
}

void BuildInputField(GameObject* panel, WidgetGallery* gallery) {
    GameObject* root = Place("InputField", panel, {0, -330}, {860, 110});
    AddImage(root, "counter_pill", true);
    auto* field = root->AddComponent<engine::InputField>();
    Text* placeholder = AddText(Stretch("Placeholder", root, {44, 12}), "Type your name", 42, kInkSoft, TextAnchor::kMiddleLeft);
    Text* typed = AddText(Stretch("Text", root, {44, 12}), "", 42, kInk, TextAnchor::kMiddleLeft);
    field->SetTextComponent(typed);
    field->SetPlaceholder(placeholder);
    field->SetCharacterLimit(24);
    Text* echo = Label(panel, "InputEcho", "", {0, -410}, {860, 60}, 34);
    echo->SetColor(kInkSoft);
    Ref<Text> echoRef = echo;
    gallery->Keep(field->onEndEdit.Subscribe([echoRef](const std::string& text) {
        if (echoRef) {
            echoRef->SetText(text.empty() ? "" : "Hello, " + text + "!");
        }
    }));
}

void BuildList(GameObject* root) {
    GameObject* frame = Place("List", root, {0, -700}, {1000, 460});
    AddImage(frame, "panel", true);
    frame->AddComponent<engine::ScrollRect>();
    frame->AddComponent<engine::RecyclingScrollList>();
    GameObject* viewport = Stretch("Viewport", frame, {24, 30});
    GameObject* content = GameObject::Create("Content", viewport);
    auto* scroll = frame->GetComponent<engine::ScrollRect>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    frame->AddComponent<WidgetGalleryList>();
}

GameObject* BuildPanel(GameObject* root, WidgetGallery* gallery) {
    GameObject* panel = Place("Panel", root, {0, -10}, {1000, 900});
    AddImage(panel, "panel", true);
    BuildTexts(panel);
    BuildButton(panel, gallery);
    BuildSlider(panel, gallery);
    BuildToggle(panel, gallery);
    BuildInputField(panel, gallery);
    return panel;
}

std::map<std::string, WidgetGallery::Extension>& Extensions() {
    static std::map<std::string, WidgetGallery::Extension> extensions;
    return extensions;
}

const bool kRegistered = engine::ContentRegistry::Add([] {
    engine::SceneManager::Register(WidgetGallery::kSceneName, &WidgetGallery::Build);
});

}  // namespace

void WidgetGallery::Build(engine::Scene& /*scene*/) {
    GameObject* root = GameObject::Create("Gallery");
    root->Transform().SetAnchors({0, 0}, {1, 1});
    root->Transform().SetSizeDelta({0, 0});
    root->AddComponent<Image>()->SetColor(kCloud);
    auto* gallery = root->AddComponent<WidgetGallery>();
    BuildHeader(root);
    BuildImages(root);
    BuildPanel(root, gallery);
    BuildList(root);
    for (const auto& [name, extension] : Extensions()) {
        extension(*root);
    }
}

void WidgetGallery::AddExtension(const std::string& name, Extension extension) {
    Extensions()[name] = std::move(extension);
}

}  // namespace app
