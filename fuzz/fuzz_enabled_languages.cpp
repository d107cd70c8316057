// "enabled_languages" of the remote configuration, applied to the localisation package.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "data/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/l10n/LocalizationManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::ResetGame();
    LevelManager::Instance();
    engine::Engine::Step(1.0f / 60.0f);
    const std::string text(fuzz_support::Text(data, size));
    fuzz_support::Require(fuzz_support::LoadRemoteConfig({{"enabled_languages", text}}), "the configuration loads");
    fuzz_support::Require(!l10n::LocalizationManager::EnabledLanguageCodes().empty(), "a language stays enabled");
    fuzz_support::Require(l10n::LocalizationManager::IsLanguageEnabled(l10n::LocalizationManager::CurrentLanguageCode()) ||
                              !l10n::LocalizationManager::IsKnownLanguage(l10n::LocalizationManager::CurrentLanguageCode()),
                          "the current language is enabled");
    return 0;
}
