#pragma once
#include "ui/Popup.h"

// The in-game menu: settings, statistics, languages, help and links. Its content is all template.
class MenuPopup : public Popup {};
