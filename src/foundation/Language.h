#pragma once

#include "engine/Engine.h"

#include <string>

/// Whether the game speaks Japanese: the device language starts with "ja". Every other
/// language gets the English texts and the "_eng" sprites.
inline bool IsJapanese() { return engine::Engine::Current().DeviceLanguage().starts_with("ja"); }

/// The text for the device language.
inline std::string Localized(const std::string& japanese, const std::string& english) {
    return IsJapanese() ? japanese : english;
}
