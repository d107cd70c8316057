// "double_letter_tutorial_data" of the remote configuration: the level of the double-letter message.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "play/TutorialManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto group = TutorialManager::ReadDoubleLetterTutorialData(std::string(fuzz_support::Text(data, size)));
    if (group) {
        for (const auto& entry : group->data) {
            (void)entry.languageCode.size();
        }
    }
    return 0;
}
