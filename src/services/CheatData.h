#pragma once
#include <functional>
#include <string>

// One row of the cheat console's command table: the password and the command it runs.
struct CheatData {
    std::string password;
    std::function<void()> targetMethod;
};
