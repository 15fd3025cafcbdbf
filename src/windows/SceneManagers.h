#pragma once

#include "engine/Ref.h"
#include "foundation/SceneSingleton.h"
#include "windows/SceneState.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

class TrainSynthesis;

/// The scene manager of the game screen: the scene state (which modal window is up), the queue
/// of announcement windows that wait for the main screen (rank-up, stage cut-in, new-train
/// reveal), and the operations that open and close windows. Every window is created under the
/// interface root; opening one over the yard pauses the yard, closing it resumes the yard.
class SceneManagers : public SceneSingleton<SceneManagers> {
public:
    SceneManagers() { WantsFrame(); }
    static constexpr const char* cRankUpTemplate = "prefabs/Scene_RankUp";
    static constexpr const char* cNewTrainTemplate = "prefabs/Scene_NewTrain";
    static constexpr const char* cOmedetouTemplate = "prefabs/Scene_OmedetouTrain";
    static constexpr const char* cCautionTemplate = "prefabs/Scene_Caution";
    static constexpr const char* cTutorialKey = "mTutorial";

    /// A window waiting in the queue. A new-train reveal keeps its own pair of trains, so two
    /// reveals reserved one after the other show two different trains.
    struct Reservation {
        SceneState mState = SceneState::Main;
        std::int32_t mNewID = 0;
        std::int32_t mBeforeID = 0;
    };

    void SetInterfaceRoot(engine::SceneObject& root);

    // Announcements that wait for the main screen --------------------------------------------
    /// Announces a rank-up: the window at once on the main screen, else reserved. The increases
    /// are not kept: the window reads the rank's reward row when it opens.
    void RunkUp(std::int32_t run, std::int32_t have);
    /// Reveals a new train made from `before`: at once on the main screen, else reserved.
    void ReleaseTrain(std::int32_t newID, std::int32_t before);
    /// The stage announcement: reserved when a window is up; on the main screen nothing.
    void BGChange();
    /// The stage cut-in removed itself: back to the main screen, so that reserved windows are
    /// served again.
    void CutInEnded();

    // Windows that open at once -----------------------------------------------------------
    /// The congratulation card for one train.
    void OmedetouTrain(std::int32_t trainID);
    /// Asks the player to confirm merging a special train; the merge waits for the answer.
    void Systhensis(TrainSynthesis& syn);

    // State --------------------------------------------------------------------------------
    SceneState State() const { return state; }
    void SetState(SceneState s) { state = s; }
    void SetMain() { state = SceneState::Main; }
    void State_Set(SceneState set) { setstate = set; }
    void State_Get() { state = setstate; }
    bool IsSceneReseved(SceneState s) const;
    const std::deque<Reservation>& Reserved() const { return mSceneReserved; }

    /// Pauses (false) or resumes (true) the yard under a window.
    void PauseYard(bool active);

    // The tutorial flag ---------------------------------------------------------------------
    /// Marks the tutorial as finished (written with the next save).
    void Save();
    /// Reads the tutorial flag; true once the tutorial was finished.
    bool Load();
    bool TutorialEnd();

    engine::SceneObject& InterfaceRoot() const { return *UI; }

protected:
    void OnFrame() override;

private:
    engine::SceneObject* Open(const char* templatePath);
    void Reserve(const Reservation& reservation);

    engine::Ref<engine::SceneObject> UI; ///< the interface root every window is created under
    std::int32_t judge = 0;              ///< the tutorial flag as last read
    bool pass = false;
    SceneState state = SceneState::Main;
    SceneState setstate = SceneState::Main;
    std::deque<Reservation> mSceneReserved; ///< oldest first
};
