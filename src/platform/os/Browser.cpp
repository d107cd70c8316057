#include "platform/os/Browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/engine/Log.h"

extern char** environ;

namespace {

Browser::Launcher& CustomLauncher() {
    static Browser::Launcher launcher;
    return launcher;
}

bool Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        return false;
    }
    // xdg-open returns once the browser has it; reap it so that no zombie stays behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

std::string LowerScheme(const std::string& url) {
    const size_t colon = url.find(':');
    std::string scheme = url.substr(0, colon == std::string::npos ? 0 : colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

}  // namespace

bool Browser::IsWebAddress(const std::string& url) {
    const std::string scheme = LowerScheme(url);
    if (scheme != "http" && scheme != "https") {
        return false;
    }
    const size_t rest = scheme.size() + 1;
    if (url.compare(rest, 2, "//") != 0) {
        return false;
    }
    const size_t hostStart = rest + 2;
    const size_t hostEnd = url.find_first_of("/?#", hostStart);
    if (hostEnd == hostStart || hostStart >= url.size()) {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool Browser::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        std::string scheme = LowerScheme(url);
        const bool plain = scheme.size() <= 16 && std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '+' || c == '-' || c == '.';
        });
        if (!plain) {
            scheme = "?";  // outside text: never written to the log as it stands
        }
        engine::Log::Warning("Not opening an address that is not an http or https address (" +
                             (scheme.empty() ? std::string("no scheme") : "scheme \"" + scheme + "\"") + ")");
        return false;
    }
    const std::vector<std::string> arguments = {"xdg-open", url};
    const bool started = CustomLauncher() ? CustomLauncher()(arguments) : Spawn(arguments);
    if (!started) {
        engine::Log::Warning("Could not start xdg-open to open a web address");
    }
    return started;
}

void Browser::SetLauncher(Launcher launcher) { CustomLauncher() = std::move(launcher); }
