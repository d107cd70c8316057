#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { kInfo, kWarning, kError };

// The game's log. Lines go to standard error (standard output belongs to the automation driver);
// tests may install a sink to read them.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; returns the previous one. An empty sink restores standard error.
    static Sink SetSink(Sink sink);
};

}  // namespace engine
