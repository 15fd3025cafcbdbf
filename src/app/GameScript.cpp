#include "app/GameApp.h"

#include "economy/BuffProfit.h"
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/ScriptRunner.h"
#include "engine/TriggerArea.h"
#include "hud/UI_CoinInfo.h"
#include "hud/UI_DiaInfo.h"
#include "hud/UI_LevelInfo.h"
#include "windows/SceneManagers.h"
#include "yard/Arrows.h"
#include "yard/Train.h"
#include "yard/TrainDammy.h"
#include "yard/TrainInfomation.h"
#include "yard/TrainManager.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <iostream>

using engine::Vec2;

namespace {

using Json = nlohmann::ordered_json;

/// The yard manager of the game scene without the missing-manager error on the title screen.
TrainManager* Yard() {
    return engine::Engine::Current().SceneName() == GameApp::cGameScene ? TrainManager::Instance() : nullptr;
}

std::optional<std::string> SlotNumber(const std::vector<std::string>& args, std::size_t at, int& slot) {
    const TrainManager* yard = Yard();
    if (yard == nullptr) {
        return "not in the game scene";
    }
    const auto parsed = engine::ScriptRunner::ParseInt(args[at]);
    if (!parsed || *parsed < 0 || *parsed >= yard->SlotCount()) {
        return "no slot " + args[at] + " (the yard has " + std::to_string(yard->SlotCount()) + ")";
    }
    slot = *parsed;
    return std::nullopt;
}

std::optional<Vec2> TaggedArea(const std::string& tag) {
    const auto objects = engine::Engine::Current().FindObjectsWithTag(tag);
    if (objects.empty()) {
        return std::nullopt;
    }
    const auto* area = objects.front()->GetComponent<engine::TriggerArea>();
    return area != nullptr ? area->WorldRect().center : objects.front()->Transform().WorldPosition().xy();
}

/// Screen coordinates to the hundredth, so the output reads well and compares exactly.
double Rounded(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

Json SlotState(const Train* train) {
    if (train == nullptr) {
        return nullptr;
    }
    const engine::Vec3 at = train->Transform().WorldPosition();
    const engine::Vec3 home = train->BasePosition();
    return Json{{"id", train->ID()},        {"level", train->Level()}, {"state", ToString(train->State())},
                {"rare", train->Rare()},    {"x", Rounded(at.x)},      {"y", Rounded(at.y)},
                {"homeX", Rounded(home.x)}, {"homeY", Rounded(home.y)}};
}

Json State() {
    engine::Engine& engine = engine::Engine::Current();
    Json state;
    state["frame"] = engine.FrameCount();
    state["scene"] = engine.SceneName();
    const TrainManager* yard = Yard();
    if (yard == nullptr) {
        return state;
    }
    const UserData& user = *UserData::Instance();
    state["coin"] = std::to_string(user.Coin());
    state["medal"] = user.Medal();
    state["totalProfit"] = std::to_string(user.TotalProfit());
    state["autoBoxCount"] = GameManager::Instance()->AutoBoxCount();
    state["offlineProfit"] = std::to_string(GameManager::Instance()->LastOfflineProfit());
    state["background"] = GameManager::Instance()->BackgroundFile();
    state["slotCount"] = yard->SlotCount();
    state["runLimit"] = UserData::Instance()->GetNowUserData().RunTrainNum();
    state["running"] = yard->GetArrows().RunTrainNum();
    state["highestTrain"] = yard->HighestTrain();
    Json slots = Json::array();
    for (int slot = 0; slot < yard->SlotCount(); ++slot) {
        slots.push_back(SlotState(yard->TrainAt(slot)));
    }
    state["slots"] = std::move(slots);
    state["merges"] = yard->Merges().size();
    state["waitingBoxes"] = yard->WaitingBoxes();
    state["arrowsLabel"] = yard->GetArrows().LabelText();

    state["rank"] = user.Rank();
    state["exp"] = std::to_string(user.Exp());
    state["userName"] = user.UserName();
    const SceneManagers& scenes = *SceneManagers::Instance();
    state["sceneState"] = ToString(scenes.State());
    Json queue = Json::array();
    for (const auto& reserved : scenes.Reserved()) {
        queue.push_back(ToString(reserved.mState));
    }
    state["queue"] = std::move(queue);
    Json windows = Json::array();
    for (const engine::RectTransform* window : scenes.InterfaceRoot().Transform().Children()) {
        if (window->Object().IsActiveSelf()) {
            windows.push_back(window->Object().Name());
        }
    }
    state["windows"] = std::move(windows);
    Json buttons = Json::array();
    for (engine::SceneObject* object : engine.Objects()) {
        const engine::Button* button = object->GetComponent<engine::Button>();
        if (button != nullptr && button->IsInteractable() && object->IsActiveInHierarchy()) {
            buttons.push_back(object->Name());
        }
    }
    state["buttons"] = std::move(buttons);
    auto text = [](const engine::Label* label) { return label != nullptr ? label->mText : std::string(); };
    const UI_CoinInfo* coinInfo = UI_CoinInfo::Instance();
    const UI_LevelInfo* levelInfo = UI_LevelInfo::Instance();
    state["hud"] = Json{{"coin", text(coinInfo->CoinLabel())},
                        {"average", text(coinInfo->AverageLabel())},
                        {"medal", text(UI_DiaInfo::Instance()->Label())},
                        {"rank", text(levelInfo->RankLabel())},
                        {"exp", text(levelInfo->ExpLabel())}};
    Json buffs = Json::array();
    for (const BuffProfit* buff : GameManager::Instance()->Buffs()) {
        buffs.push_back(Json{{"kind", static_cast<int>(buff->BuffKind())}, {"time", buff->BuffTime()}});
    }
    state["buffs"] = std::move(buffs);
    state["badge"] = GameManager::Instance()->BadgeText();
    state["rail"] = static_cast<int>(GameManager::Instance()->RailState());
    state["discount"] = static_cast<int>(GameManager::Instance()->DisCount());
    if (const TrainInfomation* hint = yard->Hint()) {
        state["hint"] = Json{{"fromX", Rounded(hint->Base().x)},
                             {"fromY", Rounded(hint->Base().y)},
                             {"toX", Rounded(hint->Target().x)},
                             {"toY", Rounded(hint->Target().y)}};
    } else {
        state["hint"] = nullptr;
    }
    return state;
}

} // namespace

void GameApp::AddScriptCommands(engine::ScriptRunner& runner) {
    runner.AddCommand("state", [&runner](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (!args.empty()) {
            return "usage: state";
        }
        runner.Out() << State().dump() << '\n';
        return std::nullopt;
    });

    runner.AddCommand("tap-slot", [&runner](const std::vector<std::string>& args) -> std::optional<std::string> {
        int slot = 0;
        if (args.size() != 1) {
            return "usage: tap-slot K";
        }
        if (auto error = SlotNumber(args, 0, slot)) {
            return error;
        }
        const Train* train = Yard()->TrainAt(slot);
        if (train == nullptr) {
            return "slot " + args[0] + " has no train";
        }
        runner.Tap(train->Transform().WorldPosition().xy());
        return std::nullopt;
    });

    runner.AddCommand("tap-dummy", [&runner](const std::vector<std::string>& args) -> std::optional<std::string> {
        int slot = 0;
        if (args.size() != 1) {
            return "usage: tap-dummy K";
        }
        if (auto error = SlotNumber(args, 0, slot)) {
            return error;
        }
        const Train* train = Yard()->TrainAt(slot);
        const TrainDammy* dummy = train != nullptr ? train->Dammy() : nullptr;
        if (dummy == nullptr) {
            return "slot " + args[0] + " has no running train's dummy";
        }
        runner.Tap(dummy->Transform().WorldPosition().xy());
        return std::nullopt;
    });

    runner.AddCommand("drag-slot", [&runner](const std::vector<std::string>& args) -> std::optional<std::string> {
        int slot = 0;
        if (args.size() != 2) {
            return "usage: drag-slot A B|start|trash";
        }
        if (auto error = SlotNumber(args, 0, slot)) {
            return error;
        }
        const Train* train = Yard()->TrainAt(slot);
        if (train == nullptr) {
            return "slot " + args[0] + " has no train";
        }
        std::optional<Vec2> target;
        if (args[1] == "start") {
            target = TaggedArea("StartArea");
        } else if (args[1] == "trash") {
            target = TaggedArea("TrushArea");
        } else {
            int to = 0;
            if (auto error = SlotNumber(args, 1, to)) {
                return error;
            }
            target = TrainManager::GetTrainPosition(to).xy();
        }
        if (!target) {
            return "no " + args[1] + " area in this scene";
        }
        runner.Drag(train->Transform().WorldPosition().xy(), *target);
        return std::nullopt;
    });
}
