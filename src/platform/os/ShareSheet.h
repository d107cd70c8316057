#pragma once
#include <functional>
#include <string>

// The system share sheet of the desktop: the text goes to the clipboard and a short notice
// ("Copied_Message") tells the player so. The title is what a phone's sheet would show above the
// choice of apps; the clipboard has no place for it.
class ShareSheet {
public:
    // True when the text reached the clipboard (and the notice shows).
    static bool Share(const std::string& title, const std::string& text);

    // Where the text goes; true on success. Tests replace the clipboard.
    using Clipboard = std::function<bool(const std::string& text)>;
    static void SetClipboard(Clipboard clipboard);  // empty: SDL's clipboard
};
