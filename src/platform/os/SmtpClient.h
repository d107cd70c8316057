#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// Sends one plain-text mail through an SMTP server with libcurl. TLS is required: port 465
// speaks TLS from the start, every other port must offer STARTTLS or nothing is sent. The
// server's certificate and host name are verified the standard way (the system's certificate
// store, or `caFile` for a private server). Blocking: call it on a worker thread.
//
// The password goes to libcurl only: it never reaches an error text, and libcurl's verbose
// trace (which would show the login) is never switched on.
class SmtpClient {
public:
    struct Server {
        std::string host;
        int32_t port = 587;
        std::string user;
        std::string password;
        std::string caFile;               // extra trust for a private server; empty: the system's
        double connectTimeoutSeconds = 15.0;
        double totalTimeoutSeconds = 60.0;
    };
    struct Message {
        std::string from;
        std::vector<std::string> to;
        std::string subject;
        std::string body;  // UTF-8 plain text
    };
    struct Result {
        bool ok = false;
        std::string error;  // safe to log: no password, no mail text
    };

    // `cancel` may be set from another thread to end the send early.
    static Result Send(const Server& server, const Message& message, const std::atomic<bool>& cancel);

    // The message as it goes over the wire (headers, then the base64 body), lines ended by CRLF.
    // `date` is the Date header's text.
    static std::string Compose(const Message& message, const std::string& date);

    // A host name or address that may go into the server address (letters, digits, '-', '.',
    // or an IPv6 address in brackets).
    static bool IsValidHost(const std::string& host);
    // An address usable in a mail envelope: one '@', no spaces, controls or angle brackets.
    static bool IsValidAddress(const std::string& address);
};
