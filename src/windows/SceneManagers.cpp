/*
 * Runs the windows of the game screen around one scene state, a queue of waiting announcements and
 * a shared interface root, which has to be set first. Declared windows go through OpenWindow and
 * CloseWindow, which take pausing, sounds, hooks and the state change from the window's
 * WindowDesc; the others are made by Open and set up by the calling method. OnFrame serves the
 * queue one entry at a time while the state is Main, so announcements wait until something sets it
 * back. The offline income and tutorial methods add their own rules about merging amounts and
 * delaying a lesson.
 */
#include "windows/SceneManagers.h"

#include "economy/Amount.h"
#include "economy/GameManager.h"
#include "engine/DrawMotion.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/GameText.h"
#include "foundation/SaveData.h"
#include "hud/SoundManager.h"
#include "windows/Scene_Caution.h"
#include "windows/Scene_NewTrain.h"
#include "windows/Scene_OfflineProfit.h"
#include "windows/Scene_OmedetouTrain.h"
#include "windows/Scene_RankUp.h"
#include "windows/WindowRegistry.h"
#include "windows/WindowsAssets.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <algorithm>
#include <charconv>

// The switch has no default label, so compilers can warn when a new SceneState is added without a
// name here.
const char* ToString(SceneState state) {
    switch (state) {
    case SceneState::Main:
        return "Main";
    case SceneState::Shop:
        return "Shop";
    case SceneState::Tutorial:
        return "Tutorial";
    case SceneState::SpeedUp:
        return "SpeedUp";
    case SceneState::Guide:
        return "Guide";
    case SceneState::Bonus:
        return "Bonus";
    case SceneState::ButOther:
        return "ButOther";
    case SceneState::Rankup:
        return "Rankup";
    case SceneState::BGChange:
        return "BGChange";
    case SceneState::NewTrain:
        return "NewTrain";
    }
    // Reached by a value that matches no enumerator, such as an integer cast to SceneState.
    return "?";
}

// Has to come before the first window: until then FindInstance finds nothing, new windows get a
// null parent, and InterfaceRoot has nothing to dereference.
void SceneManagers::SetInterfaceRoot(engine::SceneObject& root) { mUI.Reset(&root); }

// The plain way to make a window: it touches neither the state, the yard nor the sounds, so
// callers do that themselves. A null result means the template could not be instantiated, and
// callers check for it.
engine::SceneObject* SceneManagers::Open(const char* templatePath) {
    engine::SceneObject* window = GetEngine().Instantiate(templatePath, mUI.Get());
    if (window != nullptr) {
        Appear(*window);
    }
    return window;
}

// Reuses a DrawMotion the template already carries and adds one otherwise, so the object does not
// end up with two motions driving the same picture.
void SceneManagers::Appear(engine::SceneObject& window) {
    // The whole window fades in; its panel (the veil stays the screen's size) grows a little
    // as it does. Only the picture moves: the buttons take taps where they stand from the start.
    engine::DrawMotion& motion = window.GetComponent<engine::DrawMotion>() != nullptr
                                     ? *window.GetComponent<engine::DrawMotion>()
                                     : window.AddComponent<engine::DrawMotion>();
    motion.Play({.mFrames = cAppearFrames, .mFromAlpha = 0.0f});
    // This stores the motion for later and does not start it: when the window leaves, it shrinks
    // to 96% while fading from full to nothing over 10 frames.
    motion.SetLeaving({.mFrames = cLeaveFrames, .mToScale = 0.96f, .mFromAlpha = 1.0f, .mToAlpha = 0.0f});
    // A template without a child named "Panel" still fades in; it just skips the growth from 85%.
    if (engine::RectTransform* panel = window.Transform().Find("Panel")) {
        engine::SceneObject& object = panel->Object();
        engine::DrawMotion& grow = object.GetComponent<engine::DrawMotion>() != nullptr
                                       ? *object.GetComponent<engine::DrawMotion>()
                                       : object.AddComponent<engine::DrawMotion>();
        grow.Play({.mFrames = cAppearFrames, .mFromScale = 0.85f});
    }
}

// Entries are added at the back and taken from the front, so announcements appear in the order
// they came. Duplicates are kept: two rank-ups reserved in a row are served as two windows.
void SceneManagers::Reserve(const Reservation& reservation) { mSceneReserved.push_back(reservation); }

bool SceneManagers::IsSceneReserved(SceneState s) const {
    return std::any_of(mSceneReserved.begin(), mSceneReserved.end(),
                       [s](const Reservation& r) { return r.mState == s; });
}

// The flag means "running", so false pauses. No count of pausing windows is kept here; the flag is
// passed straight on.
void SceneManagers::PauseYard(bool active) {
    // The drone and the trains ignore touches under a window.
    GameManager::Instance()->ChangeActive(active);
}

// Declared windows ---------------------------------------------------------------------------

const WindowDesc* SceneManagers::Declared(const std::string& name) const {
    // Callers of Declared need the window to exist, so a miss is logged. FindWindow does the same
    // lookup silently, because there a miss is an ordinary answer.
    const WindowDesc* window = WindowRegistry::Of(GetEngine()).Find(name);
    if (window == nullptr) {
        engine::Log::Error("no window " + name + " is declared");
    }
    return window;
}

engine::SceneObject* SceneManagers::FindInstance(const std::string& instanceName) const {
    if (!mUI) {
        return nullptr;
    }
    // Looks at direct children of the root and no deeper. A child already marked destroyed is
    // passed over, so a window on its way out does not block opening a new one under the same
    // name.
    for (engine::RectTransform* child : mUI->Transform().Children()) {
        if (child->Object().Name() == instanceName && !child->Object().IsDestroyed()) {
            return &child->Object();
        }
    }
    return nullptr;
}

engine::SceneObject* SceneManagers::FindWindow(const std::string& name) const {
    const WindowDesc* window = WindowRegistry::Of(GetEngine()).Find(name);
    return window != nullptr ? FindInstance(window->InstanceName()) : nullptr;
}

engine::SceneObject* SceneManagers::OpenWindow(const std::string& name) { return OpenWindow(name, WindowArgs{}); }

// The refusals come first, so a window that is unknown, reserved for developers or turned down by
// mAccepts changes nothing: no pause, no sound, no new state.
engine::SceneObject* SceneManagers::OpenWindow(const std::string& name, const WindowArgs& args) {
    const WindowDesc* window = Declared(name);
    if (window == nullptr) {
        return nullptr;
    }
    if (window->mDeveloperOnly && !GetEngine().IsDeveloperMode()) {
        engine::Log::Error(name + ": the developer tools are off (start with --dev)");
        return nullptr;
    }
    if (window->mAccepts && !window->mAccepts(args)) {
        return nullptr;
    }
    engine::SceneObject* made = nullptr;
    // A window declared as single is looked up by its instance name; for the others the search is
    // skipped and another copy is made on each call.
    engine::SceneObject* existing = window->mSingle ? FindInstance(window->InstanceName()) : nullptr;
    // When the window is already up, `made` stays null although the pause, hook, sound and state
    // below still apply. Callers must therefore not read null as "nothing happened".
    if (existing != nullptr) {
        if (window->mReopen) {
            window->mReopen(*existing);
        }
    } else {
        made = GetEngine().Instantiate(window->mTemplate, mUI.Get());
        if (made == nullptr) {
            engine::Log::Error(name + " window missing: " + window->mTemplate);
            return nullptr;
        }
        Appear(*made);
        if (window->mSetUp) {
            // The arguments reach the window here, after it was created and before the yard is
            // paused. A window that is merely reopened does not receive them.
            window->mSetUp(*made, args);
        }
    }
    if (window->mPausesYard) {
        PauseYard(false);
    }
    if (window->mAfterOpen) {
        window->mAfterOpen();
    }
    if (!window->mOpenSound.empty()) {
        SoundManager::Instance()->PlaySE(window->mOpenSound);
    }
    // Set last, so the declared state wins over any state the hooks above may have set. A
    // declaration without one leaves the state alone, as for windows laid over another.
    if (window->mState) {
        mState = *window->mState;
    }
    return made;
}

void SceneManagers::CloseWindow(const std::string& name) {
    const WindowDesc* window = Declared(name);
    if (window == nullptr) {
        return;
    }
    // These entries are instance names, not declared names: they go straight to DestroyWindow, so
    // the hooks, sounds and pause settings of those companion windows do not run.
    for (const std::string& other : window->mClosesWith) {
        DestroyWindow(other);
    }
    DestroyWindow(window->InstanceName());
    // From here on the steps run even if no window was found above, so a window that removed
    // itself still gets its yard resumed and its state put back.
    if (window->mPausesYard) {
        PauseYard(true);
    }
    if (window->mAfterClose) {
        window->mAfterClose();
    }
    if (window->mStateAfter) {
        mState = *window->mStateAfter;
    }
    if (!window->mCloseSound.empty()) {
        SoundManager::Instance()->PlaySE(window->mCloseSound);
    }
}

// Announcements -----------------------------------------------------------------------------

void SceneManagers::RankUp(std::int32_t run, std::int32_t have) {
    // The increases are dropped here on purpose of the queue's shape: OnFrame later calls this
    // method again with zeros, and by then the state is Main, so it opens the window directly.
    if (mState != SceneState::Main) {
        Reserve({SceneState::Rankup, 0, 0});
        return;
    }
    engine::SceneObject* window = Open(WindowsAssets::cRankUpTemplate);
    mState = SceneState::Rankup;
    if (window != nullptr) {
        window->GetComponent<Scene_RankUp>()->Init(run, have);
    }
}

// The signal goes out before the state check, so the book learns of the train even while the
// reveal waits. A reserved reveal passes through here again when OnFrame serves it, and the signal
// is then sent a second time.
void SceneManagers::ReleaseTrain(std::int32_t newID, std::int32_t before) {
    // The train book shows the entry as new until it is looked at.
    WindowRegistry::Of(GetEngine()).mTrainAnnounced.Emit(newID);
    if (mState != SceneState::Main) {
        Reserve({SceneState::NewTrain, newID, before});
        return;
    }
    mState = SceneState::NewTrain;
    if (engine::SceneObject* window = Open(WindowsAssets::cNewTrainTemplate)) {
        window->GetComponent<Scene_NewTrain>()->Init(newID, before);
    }
}

void SceneManagers::BGChange(std::int32_t stage) { Reserve({SceneState::BGChange, 0, 0, stage}); }

void SceneManagers::CutInEnded() {
    // The check keeps a late call from overwriting the state of a different window that has taken
    // over since.
    if (mState == SceneState::BGChange) {
        mState = SceneState::Main;
    }
}

// Serves at most one entry per frame. With a rank-up and a new train waiting, the rank-up opens
// and sets the state to Rankup; the train then waits until the state is Main again.
void SceneManagers::OnFrame() {
    if (mState != SceneState::Main || mSceneReserved.empty()) {
        return;
    }
    // A copy, because pop_front destroys the queue's own entry while its values are still needed
    // below.
    const Reservation head = mSceneReserved.front();
    mSceneReserved.pop_front();
    switch (head.mState) {
    case SceneState::Rankup:
        RankUp(0, 0);
        break;
    case SceneState::NewTrain:
        // The state is still Main at this point, which is why the call opens the reveal and does
        // not reserve it once more.
        ReleaseTrain(head.mNewID, head.mBeforeID);
        break;
    case SceneState::BGChange: {
        WindowArgs stage;
        // The stage travels in the general-purpose argument mFirst; 0 is passed on unchanged.
        stage.mFirst = head.mStage;
        if (OpenWindow(cStageCutinWindow, stage) == nullptr) {
            // Without a cut-in nothing would ever end this state: stay on the main screen.
            engine::Log::Error("stage cut-in missing");
            // Returning skips the assignment at the end of the method. The entry is already off
            // the queue, so the next frame goes on with the one behind it.
            return;
        }
        break;
    }
    default:
        break;
    }
    // RankUp and ReleaseTrain have set this same state themselves; the stage cut-in gets it here,
    // whatever its declaration says.
    mState = head.mState;
}

// The shop -----------------------------------------------------------------------------------

void SceneManagers::DestroyWindow(const std::string& instanceName) {
    if (engine::SceneObject* window = FindInstance(instanceName)) {
        GetEngine().Destroy(*window);
    }
}

void SceneManagers::Shop() { OpenWindow(cShopWindow); }

void SceneManagers::ShopExit() {
    // Every row saves itself as the window goes.
    CloseWindow(cShopWindow);
}

void SceneManagers::Buyother(std::int32_t id) {
    // Ids start at 1, so 0 or a negative id opens nothing.
    if (id < 1) {
        return;
    }
    WindowArgs item;
    item.mFirst = id;
    OpenWindow(cBuyotherWindow, item);
}

void SceneManagers::BuyotherExit() { CloseWindow(cBuyotherWindow); }

// The train book ------------------------------------------------------------------------------

void SceneManagers::Guide() { OpenWindow(cGuideWindow); }

void SceneManagers::GuideExit() {
    // A detail card left open would stay over the main screen without its book.
    CloseWindow(cGuideWindow);
}

void SceneManagers::DetailExit() { CloseWindow(cDetailWindow); }

void SceneManagers::ShowPage(std::int32_t position) {
    engine::SceneObject* pages = mGuide.Get();
    // A page that does not exist (before the first, after the last) would leave the book blank:
    // the page shown stays.
    if (pages == nullptr || position < 0 || position >= pages->Transform().ChildCount()) {
        return;
    }
    engine::RectTransform& container = pages->Transform();
    for (int i = 0; i < 4 && i < container.ChildCount(); ++i) {
        engine::SceneObject& child = container.GetChild(i)->Object();
        // A page is hidden only if its name matches its place: the child at index 0 must be called
        // "guidechildren(Clone)1", the one at index 3 "guidechildren(Clone)4". Renaming or
        // reordering pages would leave old ones visible.
        if (child.Name() == "guidechildren(Clone)" + std::to_string(i + 1)) {
            child.SetActive(false);
        }
    }
    engine::SceneObject& shown = container.GetChild(position)->Object();
    const bool turned = !shown.IsActiveSelf();
    shown.SetActive(true);
    if (turned) {
        // The new page slides in from the side it comes from, fading up as it comes.
        engine::DrawMotion& slide = shown.GetComponent<engine::DrawMotion>() != nullptr
                                        ? *shown.GetComponent<engine::DrawMotion>()
                                        : shown.AddComponent<engine::DrawMotion>();
        // Going from page 1 to page 2 starts the slide at +110, going back from 2 to 1 starts it
        // at -110. mShownPage must still hold the old page here, so it is updated afterwards.
        const float from = position > mShownPage ? cPageSlide : -cPageSlide;
        slide.Play({.mFrames = cAppearFrames, .mFromAlpha = 0.2f, .mFromOffset = {from, 0.0f}});
    }
    mShownPage = position;
}

void SceneManagers::PageNext(std::int32_t page) {
    // The index comes from the caller, not from mShownPage. With four pages, PageNext(3) asks for
    // position 4 and PageBack(0) for -1; ShowPage turns both down.
    if (page >= 0 && page <= 3) {
        ShowPage(page + 1);
    }
}

void SceneManagers::PageBack(std::int32_t page) {
    if (page >= 0 && page <= 3) {
        ShowPage(page - 1);
    }
}

// Windows that open at once -------------------------------------------------------------

void SceneManagers::OmedetouTrain(std::int32_t trainID) {
    if (engine::SceneObject* window = Open(WindowsAssets::cOmedetouTemplate)) {
        window->GetComponent<Scene_OmedetouTrain>()->Init(trainID);
    }
}

void SceneManagers::Synthesis(TrainSynthesis& syn) {
    if (engine::SceneObject* window = Open(WindowsAssets::cCautionTemplate)) {
        window->GetComponent<Scene_Caution>()->SetParent(syn);
    }
}

void SceneManagers::ConfirmScrap(Train& train, bool last) {
    engine::SceneObject* window = Open(WindowsAssets::cCautionTemplate);
    Scene_Caution* caution = window != nullptr ? window->GetComponent<Scene_Caution>() : nullptr;
    // Checked before the yard is paused: without a dialog no answer would come to resume it.
    if (caution == nullptr) {
        return; // no dialog: the train stays on its slot
    }
    PauseYard(false);
    // The dialog keeps these callbacks until the player answers, so they hold references that can
    // be tested for null instead of raw pointers to the manager and the train.
    const auto resume = [scenes = engine::Ref<SceneManagers>(this)] {
        if (SceneManagers* self = scenes.Get()) {
            self->PauseYard(true);
        }
    };
    caution->SetQuestion(
        last ? TextKey("caution.scrap_last") : TextKey("caution.scrap_best"),
        [resume, held = engine::Ref<Train>(&train)] {
            // Both answers resume the yard; a yes does so before the train is scrapped, and also
            // when the train has gone in the meantime.
            resume();
            if (Train* scrapped = held.Get()) {
                scrapped->ScrapConfirmed();
            }
        },
        resume);
}

void SceneManagers::Bonus(eBonusKind kind) {
    WindowArgs prize;
    prize.mFirst = static_cast<std::int32_t>(kind);
    // Without a window nothing would ever end the state: it is set only when one was made.
    OpenWindow(cBonusWindow, prize);
}

void SceneManagers::OfflineProfit(std::uint64_t value) {
    // An open window with 300 that is given 200 more shows 500. The sum stops at the largest value
    // instead of wrapping round to a small one.
    if (Scene_OfflineProfit* open = OpenOfflineProfit()) {
        open->SetOfflineProfit(SaturatingAdd(open->mOfflineProfit, value));
        return;
    }
    if (engine::SceneObject* window = Open(WindowsAssets::cOfflineProfitTemplate)) {
        window->GetComponent<Scene_OfflineProfit>()->SetOfflineProfit(value);
    }
    GameManager::Instance()->ChangeActive(false);
}

void SceneManagers::OfferOfflineIncome(std::uint64_t earned) {
    std::uint64_t offered = earned;
    // The flag makes the saved amount count once per manager. With 500 saved and nothing earned,
    // the first call offers 500; a later return that earned 200 offers just 200.
    if (!mSavedOfflineRead) {
        // An amount a window still held at the last save is offered again, video and all. The
        // save check has made sure the amount is a whole number.
        mSavedOfflineRead = true;
        const std::string saved = SaveData::GetString(cOfflineOpenKey, "0");
        std::uint64_t open = 0;
        // If the text cannot be parsed, from_chars leaves `open` at 0 and only the new earnings
        // are offered.
        std::from_chars(saved.data(), saved.data() + saved.size(), open);
        offered = SaturatingAdd(offered, open);
    }
    if (offered != 0) {
        OfflineProfit(offered);
    }
}

// Searches the engine's objects rather than the children of the interface root, and recognises the
// window by its component. One that is closed or destroyed cannot take further amounts, so it is
// skipped.
Scene_OfflineProfit* SceneManagers::OpenOfflineProfit() {
    for (engine::SceneObject* object : GetEngine().Objects()) {
        Scene_OfflineProfit* window = object->GetComponent<Scene_OfflineProfit>();
        if (window != nullptr && !object->IsDestroyed() && !window->IsClosed()) {
            return window;
        }
    }
    return nullptr;
}

void SceneManagers::SpeedUp() { OpenWindow(cSpeedUpWindow); }

void SceneManagers::SpeedUpExit() { CloseWindow(cSpeedUpWindow); }

// With one completed window of 100 and one still open with 40, the first is closed and 40 is
// returned: a completed amount stays out of the sum, or it would be offered again after loading.
std::uint64_t SceneManagers::SettleOfflineProfit() {
    std::uint64_t open = 0;
    for (engine::SceneObject* object : GetEngine().Objects()) {
        Scene_OfflineProfit* window = object->GetComponent<Scene_OfflineProfit>();
        if (window == nullptr || object->IsDestroyed() || window->IsClosed()) {
            continue;
        }
        if (window->Completed()) {
            engine::Log::Info("オフライン収益を精算 = " + std::to_string(window->mOfflineProfit) + " x2");
            window->Close();
        } else {
            open = SaturatingAdd(open, window->mOfflineProfit);
        }
    }
    return open;
}

void SceneManagers::UserProfile() { Open(WindowsAssets::cProfileTemplate); }

// The developer tools ---------------------------------------------------------------------

namespace {

// Logs the refusal itself, so callers just skip their work on false. `what` is the name shown in
// the log line.
bool DeveloperTools(const char* what) {
    if (engine::Engine::Current().IsDeveloperMode()) {
        return true;
    }
    engine::Log::Error(std::string(what) + ": the developer tools are off (start with --dev)");
    return false;
}

} // namespace

void SceneManagers::DebugWindow() {
    if (DeveloperTools("debug window")) {
        Open(WindowsAssets::cDebugTemplate);
    }
}

void SceneManagers::License() {
    if (DeveloperTools("notices window")) {
        Open(WindowsAssets::cLicenseTemplate);
    }
}

void SceneManagers::MedalExchange() {
    if (DeveloperTools("medal exchange")) {
        OpenWindow(cMedalExchangeWindow);
    }
}

// The tutorial -----------------------------------------------------------------------------

namespace {

// The manager is held by reference across the wait, so it has to outlive it. TutorialStart checks
// again for an open tutorial window when the wait is over.
engine::Routine StartTutorialLater(SceneManagers& scenes) {
    co_await engine::WaitSeconds{0.01f};
    scenes.TutorialStart();
}

} // namespace

void SceneManagers::Tutorial() {
    if (HasTutorial()) { // a game without its tutorial window greets nobody
        StartRoutine(StartTutorialLater(*this));
    }
}

void SceneManagers::TutorialStart() {
    // One lesson at a time: a second greeting would stack over the first.
    if (FindWindow(cTutorialWindow) != nullptr) {
        return;
    }
    OpenWindow(cTutorialWindow);
}

void SceneManagers::TutorialExit(std::int32_t tutorial) {
    if (tutorial >= cLastTutorialStep) {
        Save();
    }
    // Closing comes before the waiting lesson is started: TutorialRare looks for an open tutorial
    // window and would otherwise put the lesson back to wait.
    CloseWindow(cTutorialWindow);
    // Closing at step 4 starts a waiting lesson and leaves the flag unwritten; closing at step 15
    // writes the flag and starts none. If the train has gone meanwhile, Get returns null and the
    // lesson is dropped.
    if (Train* rare = mPendingRare.Get(); rare != nullptr && tutorial < cRareLessonStep) {
        // Cleared before the call, so the same lesson is not started again at the next close.
        // `rare` already holds the pointer.
        mPendingRare.Reset();
        TutorialRare(*rare);
    }
}

void SceneManagers::TutorialRare(Train& train) {
    if (!HasTutorial()) {
        return;
    }
    if (FindWindow(cTutorialWindow) != nullptr) {
        // There is room for one waiting lesson: a second rare train replaces the first.
        mPendingRare.Reset(&train); // the greeting is still up: the lesson follows it
        return;
    }
    WindowArgs lesson;
    lesson.mTrain = &train;
    OpenWindow(cRareLessonWindow, lesson);
}

// The tutorial flag -----------------------------------------------------------------------

void SceneManagers::Save() { SaveData::SetInt(cTutorialKey, 1); }

bool SceneManagers::Load() {
    // A save without the key reads as 0, which means the tutorial is not finished.
    mJudge = SaveData::GetInt(cTutorialKey, 0);
    return mJudge != 0;
}

bool SceneManagers::TutorialEnd() {
    mPass = Load();
    return mPass;
}

bool SceneManagers::HasTutorial() const {
    const WindowDesc* window = WindowRegistry::Of(GetEngine()).Find(cTutorialWindow);
    // Both parts are needed, since OpenWindow cannot make a declared window whose template is not
    // registered. The lookup is silent because a game without a tutorial is a valid setup.
    return window != nullptr && GetEngine().Templates().Find(window->mTemplate) != nullptr;
}
