/*
 * Fills one book page with entries when the page's builder is activated. The page number, taken
 * from the parent's name, selects seven consecutive levels; each entry is instantiated under this
 * object, then named and given its catalogue record. The parent must carry its numbered name
 * before activation, since any other name counts as page 1.
 */
#include "book/guideController.h"

#include "book/BookAssets.h"
#include "book/guide_change.h"
#include "book/guide_train_data.h"
#include "engine/Engine.h"
#include "yard/TrainManager.h"

std::int32_t guideController::PageNumber() const {
    const engine::RectTransform* parent = Transform().Parent();
    if (parent == nullptr) {
        return 1;
    }
    for (std::int32_t k = 1; k <= guide_change::cMaxPages; ++k) {
        if (parent->Object().Name() == guide_change::cPageName + std::to_string(k)) {
            return k;
        }
    }
    return 1;
}

void guideController::OnActivate() {
    const TrainManager& yard = *TrainManager::Instance();
    const std::int32_t k = PageNumber();
    // Page 2 starts at 7 * 1 + 1 = 8 and runs to 14.
    const std::int32_t first = guide_change::cLevelsPerPage * (k - 1) + 1;
    int column = 1;
    float y = cTopRow;
    for (std::int32_t i = 0; i < guide_change::cLevelsPerPage; ++i) {
        // A level missing from the catalogue ends the page there.
        if (yard.GetTrainData(first + i) == nullptr) {
            return;
        }
        Place(first + i, cColumnStep * static_cast<float>(column) - 600.0f, y);
        if (column == 1) {
            column = 2;
        } else {
            column = 1;
            y -= cRowStep;
        }
    }
    // After seven entries y is still the seventh's row, 270 - 3 * 260 = -510, so x = 200 fills the
    // free cell beside it.
    if (yard.GetTrainData(TrainManager::cSpecialID - 1 + k) != nullptr) {
        Place(TrainManager::cSpecialID - 1 + k, 200.0f, y);
    }
}

void guideController::Place(std::int32_t id, float x, float y) {
    engine::SceneObject* entry = GetEngine().Instantiate(BookAssets::cEntryTemplate, &Object(), engine::Vec2{x, y});
    if (entry == nullptr) {
        return;
    }
    entry->SetName(guide_train_data::ObjectName(id));
    if (auto* data = entry->GetComponent<guide_train_data>()) {
        data->SetData(*TrainManager::Instance()->GetTrainData(id));
    }
}
