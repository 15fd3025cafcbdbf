/*
 * Lets a script steer the rewarded videos and adds their state to the state line. The state
 * section reads the service without creating it; the ads command either sets the network's answer
 * or works on the video on screen. Watching runs whole frames until the card has finished and then
 * takes the same path as closing: find the control, tap it, run one more frame. A command returns
 * no value on success and a message when it could not be carried out.
 */
#include "services/ServicesScript.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/HitArea.h"
#include "engine/SessionRecorder.h"
#include "foundation/ScriptRegistry.h"
#include "services/RewardedVideoService.h"
#include "services/VideoCard.h"

#include <cmath>

using Json = ScriptRegistry::Json;

namespace {

void WriteAds(Json& state) {
    const RewardedVideoService* video = RewardedVideoService::Existing();
    state["ads"] = Json{{"loaded", video != nullptr && video->IsLoaded()},
                        {"showing", video != nullptr && video->IsShowing()},
                        {"requests", video != nullptr ? video->Requests() : 0}};
}

/// The close control of the video on screen, or null.
engine::SceneObject* CloseControl(const VideoCard& card) {
    engine::RectTransform* close = card.Object().Transform().Find("Promotion/VideoClose");
    return close != nullptr ? &close->Object() : nullptr;
}

} // namespace

void ServicesScript::Register(ScriptRegistry& registry, const std::string& scene) {
    engine::ScriptRunner& runner = registry.Runner();
    registry.AddStateSection(scene, "ads", WriteAds);

    registry.AddCommand("ads", [&runner](const std::vector<std::string>& args) -> std::optional<std::string> {
        const char* usage = "usage: ads ready|none|offline|watch|close";
        if (args.size() != 1) {
            return usage;
        }
        const std::string& what = args[0];
        if (what == "ready" || what == "none" || what == "offline") {
            engine::SessionRecorder::NoteCommand("ads " + what);
            // Creates the service when there is none, so the answer can be set before the first
            // load; watch and close only look for an existing one.
            RewardedVideoService::Shared().SetFill(what == "ready"  ? RewardedVideoService::eFill::READY
                                                   : what == "none" ? RewardedVideoService::eFill::NONE
                                                                    : RewardedVideoService::eFill::OFFLINE);
            return std::nullopt;
        }
        if (what != "watch" && what != "close") {
            return usage;
        }
        RewardedVideoService* video = RewardedVideoService::Existing();
        VideoCard* card = video != nullptr ? video->Card() : nullptr;
        if (card == nullptr) {
            return "no video on screen";
        }
        if (what == "watch") {
            // The rest of the video plays frame by frame, as it would for a player who waits.
            const engine::Ref<VideoCard> watched(card);
            // The loop ends when the card is gone, when it has finished, or after 100000 frames.
            // In the last case the card is still unfinished, and closing it below earns no reward.
            for (int guard = 0; watched && !watched->Finished() && guard < 100000; ++guard) {
                runner.Frames(1);
            }
            // Read again because frames have run: the pointer from before the loop may belong to a
            // destroyed card.
            card = watched.Get();
            if (card == nullptr) {
                return "the video went away before its end";
            }
        }
        engine::SceneObject* close = CloseControl(*card);
        const engine::HitArea* area = close != nullptr ? close->GetComponent<engine::HitArea>() : nullptr;
        if (area == nullptr) {
            return "the video has no close control";
        }
        runner.Tap(area->WorldRect().center);
        // The service's events reach the game at the start of the next frame.
        runner.Frames(1);
        return std::nullopt;
    });
}
