#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/engine/Event.h"

// The push-messaging service of the desktop build: a device token made once and kept in the data
// folder, announced after registration; messages are delivered by Deliver (tests, the automation
// driver). Every event arrives on the main thread in a later frame.
class PushMessaging {
public:
    struct Message {
        std::string from;
        std::map<std::string, std::string> data;
    };

    static engine::Event<const std::string&>& TokenReceived();
    static engine::Event<const Message&>& MessageReceived();

    // Registers the device; the token event follows in a later frame.
    static void Register();
    // Asks for the current token; the answer (success, token) arrives in a later frame.
    static void GetTokenAsync(std::function<void(bool, const std::string&)> onResult);
    static void Deliver(Message message);

    static void Reset();
};
