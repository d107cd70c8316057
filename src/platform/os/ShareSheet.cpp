#include "platform/os/ShareSheet.h"

#include <SDL.h>

#include "platform/engine/Log.h"
#include "platform/l10n/LocalizationManager.h"
#include "platform/os/ShareToast.h"

namespace {

ShareSheet::Clipboard& CustomClipboard() {
    static ShareSheet::Clipboard clipboard;
    return clipboard;
}

bool CopyWithSdl(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        engine::Log::Warning("There is no clipboard without a window system; nothing was shared");
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::Log::Warning(std::string("The clipboard refused the text: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

bool ShareSheet::Share(const std::string& /*title*/, const std::string& text) {
    const bool copied = CustomClipboard() ? CustomClipboard()(text) : CopyWithSdl(text);
    if (!copied) {
        return false;
    }
    ShareToast::Show(l10n::LocalizationManager::GetTermTranslation("Copied_Message"));
    return true;
}

void ShareSheet::SetClipboard(Clipboard clipboard) { CustomClipboard() = std::move(clipboard); }
