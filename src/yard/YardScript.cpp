/*
 * Lets a script play the yard by slot number and read it back. Register adds two writers that fill
 * the state line and three commands that turn slot numbers into world positions and pass them to
 * the script runner as taps or drags, so no command changes a train itself. A command checks its
 * argument count first, then the slot, then the train, and returns an error text, or nullopt once
 * the gesture has been handed over.
 */
#include "yard/YardScript.h"

#include "economy/UserData.h"
#include "engine/Engine.h"
#include "engine/TriggerArea.h"
#include "foundation/ScriptRegistry.h"
#include "yard/Arrows.h"
#include "yard/Train.h"
#include "yard/TrainDummy.h"
#include "yard/TrainInformation.h"
#include "yard/TrainManager.h"

#include <cmath>
#include <optional>

using engine::Vec2;
using Json = ScriptRegistry::Json;

namespace {

/// The yard of the loaded scene, found without the missing-manager error a scene without a yard
/// (the title) would log.
TrainManager* Yard() { return engine::Engine::Current().FindComponent<TrainManager>(); }

// Returns the error text, or nullopt when `slot` has been set; on an error `slot` keeps its old
// value. The caller checks the argument count first, because args[at] is read without a bounds
// check. Slots count from 0, so in a yard of 12 slots "11" passes while "12" and "-1" are refused.
// Success also proves that a yard exists, which is why the commands use Yard() afterwards without
// a null check.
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

// Uses the first object with the tag. The centre of its trigger area is preferred to the object's
// own position, since an area can be offset from its object and a drop has to land inside the
// area.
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

// Needs a scene with a yard and loaded user data, as neither instance is checked for null;
// Register ties this writer to one scene for that reason.
void WriteYard(Json& state) {
    const TrainManager& yard = *TrainManager::Instance();
    state["slotCount"] = yard.SlotCount();
    state["runLimit"] = UserData::Instance()->GetNowUserData().RunTrainNum();
    state["running"] = yard.GetArrows().RunTrainNum();
    state["highestTrain"] = yard.HighestTrain();
    Json slots = Json::array();
    // An empty slot is written as null rather than left out, so an index in the array equals the
    // slot number the commands take.
    for (int slot = 0; slot < yard.SlotCount(); ++slot) {
        slots.push_back(SlotState(yard.TrainAt(slot)));
    }
    state["slots"] = std::move(slots);
    state["merges"] = yard.Merges().size();
    state["waitingBoxes"] = yard.WaitingBoxes();
    state["reservedSlots"] = yard.ReservedSlots();
    state["arrowsLabel"] = yard.GetArrows().LabelText();
}

// Without a hint the key is still written, as null, so a script can tell "no hint" from a state
// line that lacks this section.
void WriteHint(Json& state) {
    if (const TrainInformation* hint = TrainManager::Instance()->Hint()) {
        state["hint"] = Json{{"fromX", Rounded(hint->Base().x)},
                             {"fromY", Rounded(hint->Base().y)},
                             {"toX", Rounded(hint->Target().x)},
                             {"toY", Rounded(hint->Target().y)}};
    } else {
        state["hint"] = nullptr;
    }
}

} // namespace

// The commands keep a reference to the registry's runner, so the runner must outlive them. `scene`
// limits only the two state sections; the commands are added without it and check for a yard
// themselves.
void YardScript::Register(ScriptRegistry& registry, const std::string& scene) {
    engine::ScriptRunner& runner = registry.Runner();
    registry.AddStateSection(scene, "yard", WriteYard);
    registry.AddStateSection(scene, "hint", WriteHint);

    registry.AddCommand("tap-slot", [&runner](const std::vector<std::string>& args) -> std::optional<std::string> {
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
        // Taps where the train is at this moment, which need not be its slot.
        runner.Tap(train->Transform().WorldPosition().xy());
        return std::nullopt;
    });

    registry.AddCommand("tap-dummy", [&runner](const std::vector<std::string>& args) -> std::optional<std::string> {
        int slot = 0;
        if (args.size() != 1) {
            return "usage: tap-dummy K";
        }
        if (auto error = SlotNumber(args, 0, slot)) {
            return error;
        }
        const Train* train = Yard()->TrainAt(slot);
        // An empty slot and a train without a dummy both end in the same error below.
        const TrainDummy* dummy = train != nullptr ? train->Dammy() : nullptr;
        if (dummy == nullptr) {
            return "slot " + args[0] + " has no running train's dummy";
        }
        runner.Tap(dummy->Transform().WorldPosition().xy());
        return std::nullopt;
    });

    registry.AddCommand("drag-slot", [&runner](const std::vector<std::string>& args) -> std::optional<std::string> {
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
            // The target slot may be empty: its place is worked out from the number alone, so a
            // drag can move a train as well as drop it on another.
            target = TrainManager::GetTrainPosition(to).xy();
        }
        if (!target) {
            return "no " + args[1] + " area in this scene";
        }
        runner.Drag(train->Transform().WorldPosition().xy(), *target);
        return std::nullopt;
    });
}
