/*
 * Gives a script runner the game's commands, and ties recording to replay through a digest of the
 * game's state. Each subsystem adds its commands and state sections to one shared registry;
 * `state` prints the combined state, while `checkpoint` and the session recorder both reduce it to
 * a digest. The command lambdas hold the registry by shared pointer, which keeps it alive after
 * this function returns. The engine must already exist when this runs, because the recorder is
 * fetched from it here.
 */
#include "app/GameApp.h"
#include "app/Replay.h"
#include "engine/Engine.h"
#include "engine/SessionRecorder.h"

#include "boosts/BonusScript.h"
#include "boosts/BoostsScript.h"
#include "boosts/StageScript.h"

#include "book/BookScript.h"
#include "economy/EconomyScript.h"
#include "engine/ScriptRunner.h"
#include "foundation/ScriptRegistry.h"
#include "hud/HudScript.h"
#include "services/ServicesScript.h"
#include "services/ShareScript.h"
#include "shop/ShopScript.h"
#include "tutorial/TutorialScript.h"
#include "windows/DebugScript.h"
#include "windows/OfflineProfitScript.h"
#include "windows/ProfileScript.h"
#include "windows/TitleScript.h"
#include "windows/WindowsScript.h"
#include "yard/YardScript.h"

#include <charconv>
#include <memory>

void GameApp::AddScriptCommands(engine::ScriptRunner& runner) {
    // The registry lives as long as the runner's commands that use it.
    auto registry = std::make_shared<ScriptRegistry>(runner);
    EconomyScript::Register(*registry, cGameScene);
    YardScript::Register(*registry, cGameScene);
    WindowsScript::Register(*registry, cGameScene);
    HudScript::Register(*registry, cGameScene);
    ShopScript::Register(*registry, cGameScene);
    ServicesScript::Register(*registry, cGameScene);
    OfflineProfitScript::Register(*registry, cGameScene);
    StageScript::Register(*registry, cGameScene);
    BonusScript::Register(*registry, cGameScene);
    BoostsScript::Register(*registry, cGameScene);
    BookScript::Register(*registry, cGameScene);
    ShareScript::Register(*registry, cGameScene);
    // The title's commands are registered under the title scene's name, unlike the others here,
    // which go under the game scene's.
    TitleScript::Register(*registry, cTitleScene);
    ProfileScript::Register(*registry, cGameScene);
    DebugScript::Register(*registry, cGameScene);
    TutorialScript::Register(*registry, cGameScene);
    // The state line reads in this order of sections, whoever registered first.
    registry->SetSectionOrder({"wallet", "yard",    "player",  "windows", "hud",      "multipliers", "hint",
                               "ads",    "offline", "homeBuy", "shop",    "stage",    "bonus",       "speedup",
                               "book",   "share",   "profile", "debug",   "exchange", "tutorial",    "guide"});

    // A recording's checkpoints: the digest of the state line at a tick. The first that differs
    // stops the replay and names the tick; the one before it is the last known to match.
    auto matched = std::make_shared<std::int64_t>(0);
    // Shared, not local, because the command runs long after this function returns and each call
    // must see the tick the previous one stored.
    runner.AddCommand(
        "checkpoint", [registry, matched](const std::vector<std::string>& args) -> std::optional<std::string> {
            const engine::Engine& engine = engine::Engine::Current();
            // Stays or returns to -1 for anything but a whole number, so one test below rejects
            // them all: "12x" parses as 12 but leaves the x unread, and is refused.
            std::int64_t tick = -1;
            if (args.size() == 2) {
                const auto [end, error] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), tick);
                if (error != std::errc() || end != args[0].data() + args[0].size()) {
                    tick = -1;
                }
            }
            // The count is tested first, so args[1] is not touched when it is absent. Only
            // lowercase digits pass, as the digest is compared as text.
            if (args.size() != 2 || tick < 0 || args[1].size() != 16 ||
                args[1].find_first_not_of("0123456789abcdef") != std::string::npos) {
                return "usage: checkpoint TICK DIGEST (16 hexadecimal digits)";
            }
            // Comparing states from different ticks would report a false difference, so a shifted
            // script is refused before any digest is taken.
            if (engine.FrameCount() != tick) {
                return "checkpoint: the replay is at tick " + std::to_string(engine.FrameCount()) +
                       " where the recording checked tick " + std::to_string(tick) + " (the script was cut or edited)";
            }
            if (Replay::Digest(registry->State().dump()) != args[1]) {
                // If ticks 100 and 200 are checked and 200 differs, the message names 200 and
                // gives 100 as the last match, so the divergence lies between them. Before any
                // match it gives tick 0.
                return "the replay's state first differed from the recording by tick " + std::to_string(tick) +
                       " (tick " + std::to_string(*matched) + " was the last that matched)";
            }
            *matched = tick;
            return std::nullopt;
        });
    // Null when there is no recorder. The digest must be built exactly as in `checkpoint`, or a
    // recording would fail its own replay.
    if (engine::SessionRecorder* recorder = engine::Engine::Current().Recorder()) {
        recorder->SetDigest([registry] { return Replay::Digest(registry->State().dump()); });
    }

    runner.AddCommand("state", [registry](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (!args.empty()) {
            return "usage: state";
        }
        registry->Runner().Out() << registry->State().dump() << '\n';
        return std::nullopt;
    });
}
