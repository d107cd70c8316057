#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/RecyclingScrollList.h"

namespace app {

// Rows for the gallery's recycling list: built on demand, pooled when they scroll out, and
// numbered from 1.
class WidgetGalleryList : public engine::Component,
                          public engine::RecyclingListDataSource,
                          public engine::RecyclingListObjectSource {
public:
    static constexpr int kRowCount = 1000;
    static constexpr float kRowHeight = 110.0f;

    engine::GameObject* GetObject(int index) override;
    void ReturnObject(engine::GameObject& cell) override;
    void ProvideData(engine::GameObject& cell, int index) override;
    int Built() const { return built_; }

protected:
    void Start() override;

private:
    engine::GameObject* BuildRow();

    std::vector<engine::Ref<engine::GameObject>> pool_;
    int built_ = 0;
};

}  // namespace app
