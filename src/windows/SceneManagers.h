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

class Scene_OfflineProfit;
class Train;
class TrainSynthesis;
struct WindowArgs;
struct WindowDesc;
enum class eBonusKind : std::int32_t;

/// The scene manager of the game screen: the scene state (which modal window is up), the queue
/// of announcement windows that wait for the main screen (rank-up, stage cut-in, new-train
/// reveal), and the operations that open and close windows. Every window is created under the
/// interface root; opening one over the yard pauses the yard, closing it resumes the yard.
///
/// The windows of other parts of the game (the shop, the book, the boosts, the tutorial) are
/// declared by those parts (WindowRegistry): the operations below open and close them by name.
class SceneManagers : public SceneSingleton<SceneManagers> {
public:
    static constexpr const char* cTutorialKey = "mTutorial";
    /// How long a window takes to come up and to go (frames, game ticks), and how far a page of
    /// the book slides in (reference units).
    static constexpr int cAppearFrames = 12;
    static constexpr int cLeaveFrames = 10;
    static constexpr float cPageSlide = 110.0f;
    // The names the operations open other parts' windows by (see WindowRegistry).
    static constexpr const char* cShopWindow = "shop";
    static constexpr const char* cBuyotherWindow = "buyother";
    static constexpr const char* cSpeedUpWindow = "speedup";
    static constexpr const char* cGuideWindow = "guide";
    static constexpr const char* cDetailWindow = "detail";
    static constexpr const char* cBonusWindow = "bonus";
    static constexpr const char* cTutorialWindow = "tutorial";
    static constexpr const char* cRareLessonWindow = "tutorial.rare";
    static constexpr const char* cStageCutinWindow = "stagecutin";
    static constexpr const char* cMedalExchangeWindow = "medalexchange";
    /// The steps the tutorial window reports when it closes: from cRareLessonStep on it was the
    /// rare-train lesson, and from cLastTutorialStep on the whole tutorial was seen.
    static constexpr std::int32_t cRareLessonStep = 10;
    static constexpr std::int32_t cLastTutorialStep = 15;

    /// A window waiting in the queue. A new-train reveal keeps its own pair of trains, so two
    /// reveals reserved one after the other show two different trains.
    struct Reservation {
        SceneState mState = SceneState::Main;
        std::int32_t mNewID = 0;
        std::int32_t mBeforeID = 0;
        std::int32_t mStage = 0; ///< a stage cut-in: the stage entered (2..4), 0 for the stage of the highest level
    };

    void SetInterfaceRoot(engine::SceneObject& root);

    // Announcements that wait for the main screen --------------------------------------------
    /// Announces a rank-up: the window at once on the main screen, else reserved. The increases
    /// are not kept: the window reads the rank's reward row when it opens.
    void RankUp(std::int32_t run, std::int32_t have);
    /// Reveals a new train made from `before`: at once on the main screen, else reserved.
    void ReleaseTrain(std::int32_t newID, std::int32_t before);
    /// The stage announcement of `stage` (2..4; 0: the stage of the highest level reached). It is
    /// always reserved, so that the stage cut-in plays once the main screen is free, also when
    /// nothing is open now: an announcement that opened nothing would be counted as made and lost.
    void BGChange(std::int32_t stage = 0);
    /// The stage cut-in removed itself: back to the main screen, so that reserved windows are
    /// served again.
    void CutInEnded();

    // Windows that open at once -----------------------------------------------------------
    /// The congratulation card for one train.
    void OmedetouTrain(std::int32_t trainID);
    /// Asks the player to confirm merging a special train; the merge waits for the answer.
    void Synthesis(TrainSynthesis& syn);
    /// Asks the player to confirm scrapping `train` (their best one, or with `last` the yard's
    /// last one), which stands on its slot meanwhile; a yes scraps it. The yard is paused
    /// until the answer.
    void ConfirmScrap(Train& train, bool last);
    /// The offline income window for `value` coins, over whatever is open; the game pauses until
    /// it closes. The scene state stays as it is. With such a window open already, its amount
    /// grows by `value` instead: one window offers all that is owed.
    void OfflineProfit(std::uint64_t value);
    /// What the time away earned (0 included), at the start or on a return: offered in the
    /// offline income window together with what such a window still held at the last save
    /// (read once, at the first offer).
    void OfferOfflineIncome(std::uint64_t earned);
    /// The save key of the amount an offline income window held, unpaid, when the game saved.
    static constexpr const char* cOfflineOpenKey = "mOfflineProfit";
    /// The drone bonus window for a drawn prize; the window pauses the game itself.
    void Bonus(eBonusKind kind);
    /// Before a save: an offline income window whose video reward has come pays twice its amount
    /// and closes now, as it would on its next frame. The others stay open (the player may be
    /// watching their video) and their amount is returned: the save keeps it, since the save
    /// dates the next offline span from now and the amount could not be worked out again.
    std::uint64_t SettleOfflineProfit();
    /// The player's profile and the sound settings; the window pauses the yard itself. The
    /// scene state stays as it is.
    void UserProfile();

    // The developer tools: only in developer mode; otherwise each refuses with one log line --
    /// The debug window, over whatever is open; neither the state nor the yard changes.
    void DebugWindow();
    /// The notices window, over whatever is open.
    void License();
    /// Shows the medal exchange panel on top, made on its first showing and hidden, not
    /// removed, when it closes (it keeps its selection); it pauses the yard itself.
    void MedalExchange();

    // The shop -----------------------------------------------------------------------------
    /// Opens the shop window over the yard.
    void Shop();
    /// Closes the shop window; a pending item-received window opens afterwards.
    void ShopExit();
    /// Opens the item-received window for shop item `id` over the shop; nothing below 1.
    void Buyother(std::int32_t id);
    /// Closes the item-received window, back to the shop.
    void BuyotherExit();
    /// The double-speed window: opened over the yard, which is paused under it.
    void SpeedUp();
    /// Closes the double-speed window (if it is still there), resumes the yard and lets the
    /// speed-up manager play its cut-in when time was just added. No sound.
    void SpeedUpExit();
    // The train book -------------------------------------------------------------------------
    /// Opens the book over the paused yard and hides the book button's "new" badge.
    void Guide();
    /// Closes the book and resumes the yard.
    void GuideExit();
    /// Closes the book's detail card; the book stays open.
    void DetailExit();
    /// The book's page container, given by the book when it opens.
    void SetGuideRoot(engine::SceneObject& pages) {
        mGuide.Reset(&pages);
        mShownPage = 0;
    }
    /// Shows the page after (PageNext) or before (PageBack) the page with 0-based index `page`,
    /// hiding the others. With an index outside 0 to 3, or no page there (before the first,
    /// after the last), the page shown stays.
    void PageNext(std::int32_t page);
    void PageBack(std::int32_t page);

    // The tutorial ---------------------------------------------------------------------------
    /// Starts the greeting of a new player a moment later (0.01 seconds), once the scene runs.
    void Tutorial();
    /// Opens the tutorial window at its greeting over the paused yard.
    void TutorialStart();
    /// Closes the tutorial window at step `tutorial` and resumes the yard; from step 15 on the
    /// tutorial is recorded as finished. A rare lesson that came while the greeting was up
    /// starts now.
    void TutorialExit(std::int32_t tutorial);
    /// Opens the tutorial window over the paused yard for its rare-train lesson on `train`. While
    /// the greeting is still up, the lesson waits for it to close.
    void TutorialRare(Train& train);

    // State --------------------------------------------------------------------------------
    SceneState State() const { return mState; }
    void SetState(SceneState s) { mState = s; }
    void SetMain() { mState = SceneState::Main; }
    void State_Set(SceneState set) { mSetState = set; }
    void State_Get() { mState = mSetState; }
    bool IsSceneReserved(SceneState s) const;
    const std::deque<Reservation>& Reserved() const { return mSceneReserved; }

    /// Pauses (false) or resumes (true) the yard under a window.
    void PauseYard(bool active);

    // The tutorial flag ---------------------------------------------------------------------
    /// Marks the tutorial as finished (written with the next save).
    void Save();
    /// Reads the tutorial flag; true once the tutorial was finished.
    bool Load();
    /// Reads the tutorial flag into `pass` and returns it.
    bool TutorialEnd();
    /// Whether the game has a tutorial to play: its window is declared and its template registered.
    bool HasTutorial() const;

    // Any declared window --------------------------------------------------------------------
    /// Opens the declared window `name` as its declaration says (WindowDesc); the window made, or
    /// null when nothing was made (refused, one at a time and already up, or no such window).
    engine::SceneObject* OpenWindow(const std::string& name, const WindowArgs& args);
    engine::SceneObject* OpenWindow(const std::string& name);
    /// Closes the declared window `name` as its declaration says; what follows its closing
    /// happens also when it was no longer up.
    void CloseWindow(const std::string& name);
    /// The open window of that declaration, or null.
    engine::SceneObject* FindWindow(const std::string& name) const;

    engine::SceneObject& InterfaceRoot() const { return *mUI; }

protected:
    void OnFrame() override;

private:
    engine::SceneObject* Open(const char* templatePath);
    /// The opening motion of a window just made, and the motion it leaves with.
    static void Appear(engine::SceneObject& window);
    /// The offline income window that is open and not yet paid, or null.
    Scene_OfflineProfit* OpenOfflineProfit();
    /// Destroys the window of that instance name under the interface root, if it is there.
    void DestroyWindow(const std::string& instanceName);
    /// The object of that instance name under the interface root, if it is there.
    engine::SceneObject* FindInstance(const std::string& instanceName) const;
    const WindowDesc* Declared(const std::string& name) const;
    void Reserve(const Reservation& reservation);
    void ShowPage(std::int32_t position);

    engine::Ref<engine::SceneObject> mUI; ///< the interface root every window is created under
    std::int32_t mJudge = 0;              ///< the tutorial flag as last read
    bool mPass = false;
    SceneState mState = SceneState::Main;
    SceneState mSetState = SceneState::Main;
    std::deque<Reservation> mSceneReserved;  ///< oldest first
    engine::Ref<engine::SceneObject> mGuide; ///< the book's page container while the book is open
    std::int32_t mShownPage = 0;             ///< the book's page shown last (0-based), for the slide's side
    engine::Ref<Train> mPendingRare;         ///< a rare lesson waiting for the greeting to close
    bool mSavedOfflineRead = false;          ///< the saved open offline amount was offered
};
