#include "app/GameApp.h"

#include "economy/UserData.h"
#include "engine/Engine.h"
#include "engine/ScriptRunner.h"
#include "engine/TriggerArea.h"
#include "yard/Arrows.h"
#include "yard/Train.h"
#include "yard/TrainDammy.h"
#include "yard/TrainManager.h"

#include <nlohmann/json.hpp>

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

Json SlotState(const Train* train) {
    if (train == nullptr) {
        return nullptr;
    }
    const engine::Vec3 at = train->Transform().WorldPosition();
    const engine::Vec3 home = train->BasePosition();
    return Json{{"id", train->ID()},      {"level", train->Level()}, {"state", ToString(train->State())},
                {"rare", train->Rare()},  {"x", at.x},               {"y", at.y},
                {"homeX", home.x},        {"homeY", home.y}};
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
    state["slotCount"] = yard->SlotCount();
    state["runLimit"] = UserData::Instance()->GetNowUserData().RunTrainNum();
    state["running"] = yard->GetArrows().RunTrainNum();
    state["highestTrain"] = yard->HighestTrain();
    Json slots = Json::array();
    for (int slot = 0; slot < yard->SlotCount(); ++slot) {
        slots.push_back(SlotState(yard->TrainAt(slot)));
    }
    state["slots"] = std::move(slots);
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
