#pragma once
#include "ui/Popup.h"

// Shown while the game waits for something; its look is all template.
class LoadingPopup : public Popup {};
