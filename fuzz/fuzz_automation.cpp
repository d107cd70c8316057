// Requests of the automation driver, one per line.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "app/AutomationDriver.h"
#include "platform/engine/GameObject.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::ResetGame();
    engine::GameObject::Create("Root", nullptr);
    // Screenshots are not drawn here: an input must not write files where it likes.
    app::AutomationDriver driver({[](const std::string&, int, int& w, int& h) {
                                      w = h = 0;
                                      return std::string("no screen");
                                  },
                                  nullptr});
    std::string_view input = fuzz_support::Text(data, size);
    while (!input.empty() && !driver.QuitRequested()) {
        const size_t end = input.find('\n');
        const std::string line(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        const auto answer = nlohmann::json::parse(driver.HandleLine(line), nullptr, false);
        fuzz_support::Require(answer.is_object() && answer.contains("ok"), "every request gets an answer");
    }
    return 0;
}
