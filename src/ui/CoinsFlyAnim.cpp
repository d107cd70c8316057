#include "ui/CoinsFlyAnim.h"

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"

void CoinsFlyAnim::ShowCoins(float delay) {
    for (const auto& coin : coins) {
        if (FlyingCoin* c = coin.Get()) {
            c->Show(delay);
        }
    }
}

void CoinsFlyAnim::PlayAnim(int32_t oldCoins, int32_t coinsToAward, std::function<void()> CompletionCallback) {
    std::vector<FlyingCoin*> flying;
    for (const auto& coin : coins) {
        if (FlyingCoin* c = coin.Get()) {
            flying.push_back(c);
        }
    }
    engine::GameObject* target = targetTransform.Get();
    if (flying.empty() || !target) {
        // Nothing to fly: the award still completes.
        if (CompletionCallback) {
            CompletionCallback();
        }
        return;
    }
    const auto worth = static_cast<int32_t>(static_cast<float>(coinsToAward) / static_cast<float>(flying.size()));
    struct Flight {
        int32_t total;
        size_t remaining;
        std::function<void()> done;
    };
    auto flight = std::make_shared<Flight>(Flight{oldCoins, flying.size(), std::move(CompletionCallback)});
    engine::Ref<engine::Text> counter = coinsText;
    for (size_t i = 0; i < flying.size(); ++i) {
        flying[i]->FlyTo(target->Transform(), static_cast<float>(i) * kCoinInterval, [flight, worth, counter] {
            flight->total += worth;
            if (engine::Text* text = counter.Get()) {
                text->SetText(std::to_string(flight->total));
            }
            if (--flight->remaining == 0 && flight->done) {
                flight->done();
            }
        });
    }
}
