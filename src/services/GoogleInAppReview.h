#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"

// The store's review flow. The desktop has no in-app review, so the flow takes its fall-back and
// opens the store page in the browser (the "store_url" build setting).
class GoogleInAppReview : public engine::Component {
public:
    // Creates the persistent object that runs one review flow.
    static void Initialize();

protected:
    void Start() override;

private:
    engine::Routine RunFlow();
    void FallBack();
};
