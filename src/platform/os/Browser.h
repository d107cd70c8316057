#pragma once
#include <functional>
#include <string>
#include <vector>

// Opens web addresses in the system's browser. Only http:// and https:// addresses are opened:
// anything else (file:, javascript:, a command line option) is refused and logged. The address
// goes to xdg-open as one argument of its own, with no shell in between.
class Browser {
public:
    // True when the address was handed to the browser.
    static bool Open(const std::string& url);
    // An http:// or https:// address with a host and no spaces or control characters.
    static bool IsWebAddress(const std::string& url);

    // Starts a program from its argument list; true when it started. Tests replace it.
    using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;
    static void SetLauncher(Launcher launcher);  // empty: the real one
};
