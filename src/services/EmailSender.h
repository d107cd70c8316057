#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Sends plain-text mail (the player's feedback) through the SMTP account of the remote record
// "sender_email_info", each send on a background thread of its own that touches no game state.
// The outcome reaches the log on the main thread; nothing reports back to the player. TLS is
// required and the server's certificate is verified; the password is never logged or stored.
class EmailSender {
public:
    // Returns at once. A record that does not parse falls back to the build settings' account
    // (logged); with no usable account or no recipient nothing is sent (logged).
    static void SendEmail(const std::string& senderInfoJson, const std::vector<std::string>& receivers,
                          const std::string& subject, const std::string& body);

    // A certificate file the mail server's certificate may chain to besides the system's (a
    // private server, tests). Empty: the system's store only.
    static void SetTrustedCaFile(std::string path);

    // Sends under way.
    static size_t SendsInFlight();
    // Waits for every send under way to end (tests; the game's end cancels them first).
    static void WaitForSends();
    // Ends the sends under way as soon as they can stop, and waits for them.
    static void CancelSends();
};
