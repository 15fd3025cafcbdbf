#pragma once

#include "foundation/SaveDataBase.h"

#include <string>

namespace engine {
class Engine;
} // namespace engine

/// What the player is told about the save on the screen: a dark band with one or two lines of
/// text over the whole screen, gone after a few seconds. Only one band of a name is shown at a
/// time, however often it is asked for meanwhile.
class SaveNotice {
public:
    /// The game could not be saved when it went to the background.
    static constexpr const char* cFailedName = "SaveFailedNotice";
    static constexpr const char* cFailedJapanese = "セーブできませんでした";
    static constexpr const char* cFailedEnglish = "The game could not be saved";
    /// The save was damaged at the start: the newest good backup was loaded.
    static constexpr const char* cRestoredName = "SaveRestoredNotice";
    static constexpr const char* cRestoredJapanese = "セーブデータが壊れていたため\n前回のセーブから再開します";
    static constexpr const char* cRestoredEnglish = "The save was damaged:\nyour game goes on from the last good save";
    /// The save and every backup were damaged: a new game started.
    static constexpr const char* cLostJapanese = "セーブデータが壊れていたため\n新しいゲームを始めます";
    static constexpr const char* cLostEnglish = "The save was damaged beyond repair:\na new game begins";
    static constexpr float cSeconds = 4.0f;           ///< how long a band stays
    static constexpr float cLoadReportSeconds = 6.0f; ///< the band about the load, read once

    /// Shows that the save failed, unless that band is showing already.
    static void ShowSaveFailed(engine::Engine& engine);
    /// Shows what loading found, when the player is to be told (once per start; see
    /// SaveData::TakeLoadNotice).
    static void ShowLoadReport(engine::Engine& engine, const SaveDataBase::LoadReport& report);

private:
    static void Show(engine::Engine& engine, const char* name, const std::string& text, float seconds);
};
