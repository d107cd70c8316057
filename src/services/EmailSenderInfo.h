#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The account that sends feedback mail: the record of the remote key "sender_email_info",
// {"email", "password", "server", "port"}. The address is also the SMTP user name and the
// mail's sender. The password never leaves memory.
struct EmailSenderInfo {
    std::string email;
    std::string password;
    std::string server;
    int32_t port = 587;

    // None when the text is not a JSON object of that shape (missing members keep their
    // defaults; a member of the wrong type spoils the record).
    static std::optional<EmailSenderInfo> Parse(std::string_view json);
    // The default record: the build settings' sender account.
    static EmailSenderInfo Default();
    // Whether mail can be sent with it at all.
    bool IsUsable() const { return !email.empty() && !server.empty(); }
};
