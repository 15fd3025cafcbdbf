#include "boosts/BGChange.h"

#include "economy/GameManager.h"
#include "engine/Log.h"
#include "foundation/SaveData.h"
#include "windows/SceneManagers.h"
#include "yard/TrainManager.h"

#include <algorithm>
#include <string>

void BGChange::OnFirstFrame() { Load(); }

void BGChange::Load() {
    const std::int32_t saved = SaveData::GetInt(cSaveKey, 0);
    mCount = std::clamp(saved, 0, cMaxCount);
    // A text that is not a whole number reads as 0: damage as well, reported the same way.
    const bool unreadable = saved == 0 && SaveData::ContainsKey(cSaveKey) && SaveData::GetString(cSaveKey) != "0";
    if (mCount != saved || unreadable) {
        const std::string shown = unreadable ? "\"" + SaveData::GetString(cSaveKey) + "\"" : std::to_string(saved);
        engine::Log::Error("saved BGChange " + shown + " is not a number of stage announcements; it is now " +
                           std::to_string(mCount));
        // The store holds the corrected value, so the reload of every frame finds nothing to correct.
        SaveData::SetInt(cSaveKey, mCount);
    }
}

bool BGChange::Save() {
    SaveData::SetInt(cSaveKey, mCount);
    if (!SaveData::Save()) {
        engine::Log::Error("the stage announcement could not be written: " + SaveData::LastError());
        return false;
    }
    return true;
}

void BGChange::OnFrame() {
    // Before the wallet has loaded, the game is still starting: nothing is announced and nothing
    // is written.
    const GameManager* wallet = GameManager::Instance();
    if (wallet == nullptr || !wallet->IsLoaded()) {
        return;
    }
    const std::int32_t highest = TrainManager::Instance()->HighestTrain();
    // Each stage needs the count the one before it left, so a save already past a stage that was
    // never announced announces none of the later ones either.
    for (std::int32_t stage = 0; stage < cMaxCount; ++stage) {
        if (highest != cStageLevels[static_cast<std::size_t>(stage)]) {
            continue;
        }
        Load();
        if (mCount == stage) {
            SceneManagers::Instance()->BGChange(stage + 2);
            ++mCount;
            Save();
        }
    }
}
