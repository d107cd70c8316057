#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "ui/FlyingCoin.h"

// The daily reward's coins: they pop in, then fly one after another to the coin counter, which
// counts up by one coin's worth at every arrival.
class CoinsFlyAnim : public engine::Component {
public:
    static constexpr float kCoinInterval = 0.1f;  // between two coins' departures

    std::vector<engine::Ref<FlyingCoin>> coins;       // children of the popup, inactive until shown
    engine::Ref<engine::GameObject> targetTransform;  // the coin counter
    engine::Ref<engine::Text> coinsText;              // the counter's text

    void ShowCoins(float delay);
    // Each coin is worth coinsToAward / N (truncated), so the counter may end below the true total:
    // `CompletionCallback` runs after the last arrival and is where callers set it right.
    void PlayAnim(int32_t oldCoins, int32_t coinsToAward, std::function<void()> CompletionCallback);
};
