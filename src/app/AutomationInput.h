#pragma once
#include <chrono>
#include <istream>
#include <memory>
#include <optional>
#include <string>

namespace app {

// Reads request lines from a stream on a thread of its own and hands them to the main thread,
// which never blocks on the stream itself.
class AutomationInput {
public:
    explicit AutomationInput(std::istream& in);
    ~AutomationInput();
    AutomationInput(const AutomationInput&) = delete;
    AutomationInput& operator=(const AutomationInput&) = delete;

    // The next line, waiting up to `timeout` for one; none when nothing came (or the stream ended).
    std::optional<std::string> Next(std::chrono::milliseconds timeout);
    // The stream has ended and every line has been taken.
    bool Finished() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace app
