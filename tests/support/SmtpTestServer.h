#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace testing_support {

// Runs a program (no shell) and waits for it; its output goes to /dev/null. Returns the exit code.
inline int RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A self-signed certificate (its own authority) for `host`, made with the openssl program.
struct TestCertificate {
    std::string cert;
    std::string key;
    bool ok = false;

    TestCertificate(const std::filesystem::path& folder, const std::string& host) {
        cert = (folder / (host + ".crt")).string();
        key = (folder / (host + ".key")).string();
        ok = RunProgram({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                         "-days", "2", "-subj", "/CN=" + host, "-addext",
                         "subjectAltName=DNS:" + host + (host == "localhost" ? ",IP:127.0.0.1" : "")}) == 0;
    }
};

// The local SMTP server of tests/support/smtp_test_server.py (Debian's python3-aiosmtpd) on
// 127.0.0.1, with STARTTLS required unless `tls` is false, and a login. Mails it accepts land
// in its folder; Mails() reads them.
class SmtpTestServer {
public:
    SmtpTestServer(const TestCertificate& certificate, const std::string& user, const std::string& password,
                   bool tls = true) {
        mails_ = dir_.Path() / "mails";
        std::filesystem::create_directories(mails_);
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
            return;
        }
        const std::string script = std::string(QUILLET_TEST_SOURCE_DIR) + "/tests/support/smtp_test_server.py";
        // Debian's interpreter: it is the one that has python3-aiosmtpd.
        const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        std::vector<std::string> args = {python, script, certificate.cert, certificate.key, user, password, mails_.string()};
        if (!tls) {
            args.push_back("--no-tls");
        }
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        // Refused handshakes are what the tests want; the server's complaints about them are noise.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        const int spawned = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        stdin_ = toChild[1];
        if (spawned != 0) {
            pid_ = 0;
            close(fromChild[0]);
            return;
        }
        // The first line is the port, written once the server accepts connections.
        std::string line;
        char c = 0;
        while (read(fromChild[0], &c, 1) == 1 && c != '\n') {
            line += c;
        }
        close(fromChild[0]);
        port_ = line.empty() ? 0 : std::stoi(line);
    }
    ~SmtpTestServer() {
        if (stdin_ >= 0) {
            close(stdin_);  // the server stops when its input closes
        }
        if (pid_ > 0) {
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    int Port() const { return port_; }
    bool Running() const { return port_ > 0; }

    std::vector<nlohmann::json> Mails() const {
        std::vector<nlohmann::json> out;
        for (int n = 1;; ++n) {
            std::ifstream in(mails_ / ("mail-" + std::to_string(n) + ".json"));
            if (!in) {
                return out;
            }
            std::stringstream text;
            text << in.rdbuf();
            out.push_back(nlohmann::json::parse(text.str()));
        }
    }

private:
    TempDir dir_;
    std::filesystem::path mails_;
    pid_t pid_ = 0;
    int stdin_ = -1;
    int port_ = 0;
};

}  // namespace testing_support
