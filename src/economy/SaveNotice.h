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
    /// The band saying the game could not be saved when it went to the background ("save.failed").
    static constexpr const char* cFailedName = "SaveFailedNotice";
    /// The band about the load: the save was damaged at the start and the newest good backup was
    /// loaded ("save.restored"), or every backup was damaged too and a new game started ("save.lost").
    static constexpr const char* cRestoredName = "SaveRestoredNotice";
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
