#include "app/WidgetGalleryList.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color kInk{0x2F / 255.0f, 0x31 / 255.0f, 0x50 / 255.0f};
const Color kRowLight{1.0f, 1.0f, 1.0f};
const Color kRowTint{0xE6 / 255.0f, 0xE9 / 255.0f, 0xF8 / 255.0f};

}  // namespace

void WidgetGalleryList::Start() {
    if (auto* list = GetComponent<engine::RecyclingScrollList>()) {
        list->SetDataSource(this);
        list->SetObjectSource(this);
        list->SetItemSize(kRowHeight);
        list->SetSpacing(10.0f);
        list->SetTotalCount(kRowCount);
        list->RefillCells(0);
    }
}

GameObject* WidgetGalleryList::BuildRow() {
    ++built_;
    GameObject* row = GameObject::Create("Row");
    row->Transform().SetAnchors({0, 1}, {1, 1});
    row->Transform().SetPivot({0.5f, 1});
    row->Transform().SetSizeDelta({-20, kRowHeight});
    auto* face = row->AddComponent<engine::Image>();
    face->SetSprite("counter_pill");
    face->SetType(engine::Image::Type::kSliced);

    GameObject* icon = GameObject::Create("Icon", row);
    icon->Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
    icon->Transform().SetAnchoredPosition({70, 4});
    icon->Transform().SetSizeDelta({72, 72});
    icon->AddComponent<engine::Image>()->SetSprite("star_filled");

    GameObject* label = GameObject::Create("Label", row);
    label->Transform().SetAnchors({0, 0}, {1, 1});
    label->Transform().SetOffsetMin({130, 8});
    label->Transform().SetOffsetMax({-30, 0});
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(44);
    text->SetColor(kInk);
    text->SetAlignment(engine::TextAnchor::kMiddleLeft);
    text->SetRaycastTarget(false);
    return row;
}

GameObject* WidgetGalleryList::GetObject(int /*index*/) {
    while (!pool_.empty()) {
        GameObject* row = pool_.back().Get();
        pool_.pop_back();
        if (row) {
            return row;
        }
    }
    return BuildRow();
}

void WidgetGalleryList::ReturnObject(GameObject& cell) {
    cell.SetActive(false);
    pool_.emplace_back(&cell);
}

void WidgetGalleryList::ProvideData(GameObject& cell, int index) {
    const int number = index + 1;
    if (auto* text = cell.Find("Label") ? cell.Find("Label")->GetComponent<engine::Text>() : nullptr) {
        text->SetText("Row " + std::to_string(number) + (number % 10 == 0 ? "  <color=#6A58EAFF>every tenth</color>" : ""));
    }
    if (auto* face = cell.GetComponent<engine::Image>()) {
        face->SetColor(number % 2 ? kRowLight : kRowTint);
    }
    if (GameObject* icon = cell.Find("Icon")) {
        icon->GetComponent<engine::Image>()->SetSprite(number % 3 == 0 ? "coin" : "star_filled");
    }
}

}  // namespace app
