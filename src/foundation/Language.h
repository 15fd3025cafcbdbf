#pragma once

#include "engine/Engine.h"

#include <string>

/// Whether the game speaks Japanese: the device language starts with "ja". Every other
/// language gets the English texts and the "_eng" sprites. Texts come by key from the
/// catalogues (foundation/GameText.h); this choice stays in code for sprites and table columns.
inline bool IsJapanese() { return engine::Engine::Current().DeviceLanguage().starts_with("ja"); }
