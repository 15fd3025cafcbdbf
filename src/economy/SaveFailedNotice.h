#pragma once

namespace engine {
class Engine;
} // namespace engine

/// The player's notice that the game could not be saved when it went to the background: a
/// dark band with one line of text over the whole screen, gone after a few seconds. Only one
/// is shown at a time, however many saves fail meanwhile.
class SaveFailedNotice {
public:
    static constexpr const char* cName = "SaveFailedNotice";
    static constexpr const char* cTextJapanese = "セーブできませんでした";
    static constexpr const char* cTextEnglish = "The game could not be saved";
    static constexpr float cSeconds = 4.0f; ///< how long it stays

    /// Shows the notice over the canvas of the scene, unless one is showing already.
    static void Show(engine::Engine& engine);
};
