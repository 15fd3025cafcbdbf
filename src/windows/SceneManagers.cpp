#include "windows/SceneManagers.h"

#include "book/guide_new.h"
#include "boosts/BonusManager.h"
#include "boosts/Scene_DroneBonus.h"
#include "boosts/SpeedUpManager.h"
#include "economy/Amount.h"
#include "economy/GameManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/SaveData.h"
#include "hud/SoundManager.h"
#include "shop/MedalExchange.h"
#include "shop/ShopManager.h"
#include "shop/buyother.h"
#include "tutorial/Map_Cutin.h"
#include "tutorial/tutorial.h"
#include "windows/Scene_Caution.h"
#include "windows/Scene_NewTrain.h"
#include "windows/Scene_OfflineProfit.h"
#include "windows/Scene_OmedetouTrain.h"
#include "windows/Scene_RankUp.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <algorithm>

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
    return "?";
}

void SceneManagers::SetInterfaceRoot(engine::SceneObject& root) { UI.Reset(&root); }

engine::SceneObject* SceneManagers::Open(const char* templatePath) {
    return GetEngine().Instantiate(templatePath, UI.Get());
}

void SceneManagers::Reserve(const Reservation& reservation) { mSceneReserved.push_back(reservation); }

bool SceneManagers::IsSceneReseved(SceneState s) const {
    return std::any_of(mSceneReserved.begin(), mSceneReserved.end(),
                       [s](const Reservation& r) { return r.mState == s; });
}

void SceneManagers::PauseYard(bool active) {
    // The drone and the trains ignore touches under a window.
    if (BonusManager* bonus = BonusManager::Instance()) {
        bonus->ChangeActive(active);
    }
    TrainManager::Instance()->ChangeActive(active);
}

// Announcements -----------------------------------------------------------------------------

void SceneManagers::RunkUp(std::int32_t run, std::int32_t have) {
    if (state != SceneState::Main) {
        Reserve({SceneState::Rankup, 0, 0});
        return;
    }
    engine::SceneObject* window = Open(cRankUpTemplate);
    state = SceneState::Rankup;
    if (window != nullptr) {
        window->GetComponent<Scene_RankUp>()->Init(run, have);
    }
}

void SceneManagers::ReleaseTrain(std::int32_t newID, std::int32_t before) {
    // The train book shows the entry as new until it is looked at.
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->guide_new(newID);
    }
    if (state != SceneState::Main) {
        Reserve({SceneState::NewTrain, newID, before});
        return;
    }
    state = SceneState::NewTrain;
    if (engine::SceneObject* window = Open(cNewTrainTemplate)) {
        window->GetComponent<Scene_NewTrain>()->Init(newID, before);
    }
}

void SceneManagers::BGChange(std::int32_t stage) { Reserve({SceneState::BGChange, 0, 0, stage}); }

void SceneManagers::CutInEnded() {
    if (state == SceneState::BGChange) {
        state = SceneState::Main;
    }
}

void SceneManagers::OnFrame() {
    if (state != SceneState::Main || mSceneReserved.empty()) {
        return;
    }
    const Reservation head = mSceneReserved.front();
    mSceneReserved.pop_front();
    switch (head.mState) {
    case SceneState::Rankup:
        RunkUp(0, 0);
        break;
    case SceneState::NewTrain:
        ReleaseTrain(head.mNewID, head.mBeforeID);
        break;
    case SceneState::BGChange: {
        engine::SceneObject* cutin = Open(Map_Cutin::cTemplate);
        if (cutin == nullptr) {
            // Without a cut-in nothing would ever end this state: stay on the main screen.
            engine::Log::Error("stage cut-in missing");
            return;
        }
        if (Map_Cutin* announcement = cutin->GetComponent<Map_Cutin>()) {
            announcement->SetStage(head.mStage);
        }
        break;
    }
    default:
        break;
    }
    state = head.mState;
}

// The shop -----------------------------------------------------------------------------------

void SceneManagers::CloseWindow(const std::string& name) {
    if (!UI) {
        return;
    }
    for (engine::RectTransform* child : UI->Transform().Children()) {
        if (child->Object().Name() == name && !child->Object().IsDestroyed()) {
            GetEngine().Destroy(child->Object());
            return;
        }
    }
}

void SceneManagers::Shop() {
    Open(cShopTemplate);
    PauseYard(false);
    state = SceneState::Shop;
    SoundManager::Instance()->PlaySE("train_se05");
}

void SceneManagers::ShopExit() {
    // Every row saves itself as the window goes.
    CloseWindow(engine::TemplateLibrary::CloneName(cShopTemplate));
    PauseYard(true);
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->CutIn();
    }
    state = SceneState::Main;
    SoundManager::Instance()->PlaySE("train_se06");
}

void SceneManagers::Buyother(std::int32_t id) {
    if (id < 1) {
        return;
    }
    const ShopManager::ItemData* item = ShopManager::Instance()->FindItemData(id);
    if (item == nullptr) {
        engine::Log::Error("no shop item " + std::to_string(id) + " to show");
        return;
    }
    if (engine::SceneObject* window = Open(cBuyotherTemplate)) {
        if (auto* received = window->GetComponent<buyother>()) {
            received->Show(*item);
        }
    }
    PauseYard(false);
    state = SceneState::ButOther;
    SoundManager::Instance()->PlaySE("train_se08");
}

void SceneManagers::BuyotherExit() {
    CloseWindow(engine::TemplateLibrary::CloneName(cBuyotherTemplate));
    PauseYard(true); // the yard runs again although the shop is still open over it
    state = SceneState::Shop;
    SoundManager::Instance()->PlaySE("train_se06");
}

// The train book ------------------------------------------------------------------------------

void SceneManagers::Guide() {
    // One book at a time: a second one would stack its pages over the first.
    if (!UI || UI->Transform().Find(cGuideName) == nullptr) {
        Open(cGuideTemplate);
    }
    PauseYard(false);
    if (guide_new* button = GetEngine().FindComponent<guide_new>()) {
        button->GuideNewOff();
    }
    SoundManager::Instance()->PlaySE("train_se05");
    state = SceneState::Guide;
}

void SceneManagers::GuideExit() {
    // A detail card left open would stay over the main screen without its book.
    CloseWindow(cDetailName);
    CloseWindow(cGuideName);
    PauseYard(true);
    SoundManager::Instance()->PlaySE("train_se06");
    state = SceneState::Main;
}

void SceneManagers::DetailExit() {
    CloseWindow(cDetailName);
    SoundManager::Instance()->PlaySE("train_se06");
}

void SceneManagers::ShowPage(std::int32_t position) {
    engine::SceneObject* pages = GUIDE.Get();
    // A page that does not exist (before the first, after the last) would leave the book blank:
    // the page shown stays.
    if (pages == nullptr || position < 0 || position >= pages->Transform().ChildCount()) {
        return;
    }
    engine::RectTransform& container = pages->Transform();
    for (int i = 0; i < 4 && i < container.ChildCount(); ++i) {
        engine::SceneObject& child = container.GetChild(i)->Object();
        if (child.Name() == "guidechildren(Clone)" + std::to_string(i + 1)) {
            child.SetActive(false);
        }
    }
    container.GetChild(position)->Object().SetActive(true);
}

void SceneManagers::PageNext(std::int32_t page) {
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
    if (engine::SceneObject* window = Open(cOmedetouTemplate)) {
        window->GetComponent<Scene_OmedetouTrain>()->Init(trainID);
    }
}

void SceneManagers::Systhensis(TrainSynthesis& syn) {
    if (engine::SceneObject* window = Open(cCautionTemplate)) {
        window->GetComponent<Scene_Caution>()->SetParent(syn);
    }
}

void SceneManagers::Bonus(eBonusKind kind) {
    engine::SceneObject* window = Open(cBonusTemplate);
    Scene_DroneBonus* bonus = window != nullptr ? window->GetComponent<Scene_DroneBonus>() : nullptr;
    if (bonus == nullptr) {
        // Without a window nothing would ever end the state: stay on the main screen.
        engine::Log::Error(std::string("drone bonus window missing: ") + cBonusTemplate);
        return;
    }
    bonus->Init(kind);
    state = SceneState::Bonus;
}

void SceneManagers::OfflineProfit(std::uint64_t value) {
    if (Scene_OfflineProfit* open = OpenOfflineProfit()) {
        open->SetOfflineProfit(SaturatingAdd(open->mOfflineProfit, value));
        return;
    }
    if (engine::SceneObject* window = Open(cOfflineProfitTemplate)) {
        window->GetComponent<Scene_OfflineProfit>()->SetOfflineProfit(value);
    }
    GameManager::Instance()->ChangeActive(false);
}

Scene_OfflineProfit* SceneManagers::OpenOfflineProfit() {
    for (engine::SceneObject* object : GetEngine().Objects()) {
        Scene_OfflineProfit* window = object->GetComponent<Scene_OfflineProfit>();
        if (window != nullptr && !object->IsDestroyed() && !window->IsClosed()) {
            return window;
        }
    }
    return nullptr;
}

void SceneManagers::SpeedUp() {
    Open(cSpeedUpTemplate);
    PauseYard(false);
    SoundManager::Instance()->PlaySE("train_se05");
    state = SceneState::SpeedUp;
}

void SceneManagers::SpeedUpExit() {
    if (engine::SceneObject* window = GetEngine().FindObject(std::string(cSpeedUpTemplate) + "(Clone)")) {
        GetEngine().Destroy(*window);
    }
    PauseYard(true);
    if (SpeedUpManager* speedUp = SpeedUpManager::Instance()) {
        speedUp->CutIn();
    }
    state = SceneState::Main;
}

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

void SceneManagers::UserProfile() { Open(cProfileTemplate); }

// The developer tools ---------------------------------------------------------------------

namespace {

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
        Open(cDebugTemplate);
    }
}

void SceneManagers::License() {
    if (DeveloperTools("notices window")) {
        Open(cLicenseTemplate);
    }
}

void SceneManagers::MedalExchange() {
    if (!DeveloperTools("medal exchange")) {
        return;
    }
    const std::string name = engine::TemplateLibrary::CloneName(::MedalExchange::cTemplate);
    for (engine::RectTransform* child : UI->Transform().Children()) {
        if (child->Object().Name() == name && !child->Object().IsDestroyed()) {
            if (auto* panel = child->Object().GetComponent<::MedalExchange>()) {
                child->SetAsLastSibling(); // over the window that opened it
                panel->Open();
                return;
            }
        }
    }
    Open(::MedalExchange::cTemplate);
}

// The tutorial -----------------------------------------------------------------------------

namespace {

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
    if (UI && UI->Transform().Find(engine::TemplateLibrary::CloneName(cTutorialTemplate)) != nullptr) {
        return;
    }
    if (Open(cTutorialTemplate) == nullptr) {
        engine::Log::Error(std::string("tutorial window missing: ") + cTutorialTemplate);
        return;
    }
    PauseYard(false);
    state = SceneState::Tutorial;
}

void SceneManagers::TutorialExit(std::int32_t tutorial) {
    if (tutorial >= tutorial::cLastStep) {
        Save();
    }
    CloseWindow(engine::TemplateLibrary::CloneName(cTutorialTemplate));
    PauseYard(true);
    state = SceneState::Main;
    if (Train* rare = mPendingRare.Get(); rare != nullptr && tutorial < tutorial::cRareStep) {
        mPendingRare.Reset();
        TutorialRare(*rare);
    }
}

void SceneManagers::TutorialRare(Train& train) {
    if (!HasTutorial()) {
        return;
    }
    const std::string name = engine::TemplateLibrary::CloneName(cTutorialTemplate);
    if (const engine::RectTransform* open = UI ? UI->Transform().Find(name) : nullptr) {
        if (!open->Object().IsDestroyed()) {
            mPendingRare.Reset(&train); // the greeting is still up: the lesson follows it
            return;
        }
    }
    engine::SceneObject* window = Open(cTutorialTemplate);
    tutorial* lesson = window != nullptr ? window->GetComponent<tutorial>() : nullptr;
    if (lesson == nullptr) {
        engine::Log::Error(std::string("tutorial window missing: ") + cTutorialTemplate);
        return;
    }
    PauseYard(false);
    lesson->RareGet(train);
}

// The tutorial flag -----------------------------------------------------------------------

void SceneManagers::Save() { SaveData::SetInt(cTutorialKey, 1); }

bool SceneManagers::Load() {
    judge = SaveData::GetInt(cTutorialKey, 0);
    return judge != 0;
}

bool SceneManagers::TutorialEnd() {
    pass = Load();
    return pass;
}

bool SceneManagers::HasTutorial() const { return GetEngine().Templates().Find(cTutorialTemplate) != nullptr; }
