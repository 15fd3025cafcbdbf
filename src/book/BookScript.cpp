#include "book/BookScript.h"

#include "book/guideController.h"

#include "book/guide_new.h"
#include "book/guide_train_detail.h"
#include "engine/Engine.h"
#include "foundation/ScriptRegistry.h"
#include "windows/SceneManagers.h"
#include "yard/TrainManager.h"

using Json = ScriptRegistry::Json;

namespace {

/// The page shown (1 to 4) while the book is open, else null.
Json VisiblePage(const SceneManagers& scenes) {
    const engine::RectTransform* book = scenes.InterfaceRoot().Transform().Find(guideController::cInstance);
    const engine::RectTransform* pages = book != nullptr ? book->Find("Panel/Pages") : nullptr;
    if (pages == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < pages->ChildCount(); ++i) {
        if (pages->GetChild(i)->Object().IsActiveSelf()) {
            return i + 1;
        }
    }
    return nullptr;
}

/// What the book shows of every train, open or not: `seen` when its picture shows (a regular
/// level reached, a special train collected), `new` while it carries the "new" mark, `rare` once
/// a rare one was owned.
void WriteBook(Json& state) {
    const TrainManager& yard = *TrainManager::Instance();
    const SceneManagers& scenes = *SceneManagers::Instance();
    Json book = Json::object();
    book["open"] = scenes.InterfaceRoot().Transform().Find(guideController::cInstance) != nullptr;
    book["page"] = VisiblePage(scenes);
    const engine::RectTransform* card = scenes.InterfaceRoot().Transform().Find(guide_train_detail::cInstance);
    const guide_train_detail* detail = card != nullptr ? card->Object().GetComponent<guide_train_detail>() : nullptr;
    book["detail"] = detail != nullptr ? Json(detail->TargetID()) : Json(nullptr);
    const guide_new* button = engine::Engine::Current().FindComponent<guide_new>();
    book["badge"] = button != nullptr && button->IsOn();
    Json entries = Json::array();
    auto add = [&](std::int32_t id) {
        const bool special = id >= TrainManager::cSpecialID;
        const bool seen = special ? yard.GetTrainTotalCount(id) > 0 : id <= yard.HighestTrain();
        entries.push_back(
            Json{{"id", id}, {"seen", seen}, {"new", guide_new::IsNew(id)}, {"rare", yard.GetRareTrainCount(id) > 0}});
    };
    for (std::int32_t id = 1; yard.GetTrainData(id) != nullptr; ++id) {
        add(id);
    }
    for (std::int32_t id = TrainManager::cSpecialID; yard.GetTrainData(id) != nullptr; ++id) {
        add(id);
    }
    book["entries"] = std::move(entries);
    state["book"] = std::move(book);
}

} // namespace

void BookScript::Register(ScriptRegistry& registry, const std::string& scene) {
    registry.AddStateSection(scene, "book", WriteBook);
}
