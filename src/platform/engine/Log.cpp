/*
 * Sends each message, with its level, either to the installed sink or to standard error, never to
 * both.
 */
#include "platform/engine/Log.h"

#include <cstdio>

namespace engine {
namespace {
// Built on first use, so logging works even while other static objects are being initialised.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::kWarning: return "[warning] ";
        case LogLevel::kError: return "[error] ";
        default: return "";
    }
}
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::kInfo, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::kWarning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::kError, message); }

void Log::Write(LogLevel level, std::string_view message) {
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    // The view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    // A moved-from function has an unspecified state, so the assignment below must follow, even
    // for an empty sink.
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

}  // namespace engine
