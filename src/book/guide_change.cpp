/*
 * Builds the book's pages when their container activates and registers that container with the
 * scene manager. Pages are numbered in the order they are built, and the number goes into the
 * title, the arrows' names and the page's own name. The close button passes its press on to the
 * scene manager.
 */
#include "book/guide_change.h"

#include "book/BookAssets.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "foundation/GameText.h"
#include "windows/SceneManagers.h"
#include "yard/TrainManager.h"

void guide_change::OnActivate() {
    SceneManagers::Instance()->SetGuideRoot(Object());
    const TrainManager& yard = *TrainManager::Instance();
    // A page for every seventh level looked up, as long as the levels before it exist.
    for (std::int32_t target = 1; mPage < cMaxPages; ++target) {
        const bool exists = yard.GetTrainData(target) != nullptr;
        if (target % cLevelsPerPage == 0) {
            BuildPage();
        }
        // The page is built before this test, so with 13 levels target 14 still builds page 2. The
        // break also ends the loop when instantiation fails and mPage does not grow.
        if (!exists) {
            break;
        }
    }
}

void guide_change::BuildPage() {
    // The page template starts hidden, so nothing on it acts before it has its number.
    engine::SceneObject* built = GetEngine().Instantiate(BookAssets::cPageTemplate, &Object());
    if (built == nullptr) {
        return;
    }
    const std::string number = std::to_string(mPage + 1);
    engine::RectTransform& p = built->Transform();
    // Testing the highest index used also covers the title at 2 and the back arrow at 5.
    if (p.ChildCount() > cNextChild) {
        if (engine::Label* title = p.GetChild(cTitleChild)->Object().GetComponent<engine::Label>()) {
            mTargetText.Reset(title);
            title->mText = GameText("book.page", {number});
        }
        engine::SceneObject& back = p.GetChild(cBackChild)->Object();
        back.SetName(back.Name() + number);
        engine::SceneObject& next = p.GetChild(cNextChild)->Object();
        next.SetName(next.Name() + number);
    }
    built->SetName(std::string(cPageName) + number);
    // Activation comes after the renaming because guideController reads the page number from this
    // name as it activates.
    built->SetActive(mPage == 0);
    ++mPage;
}

void GuideExit::OnActivate() {
    if (auto* button = Object().GetComponent<engine::Button>()) {
        button->AddListener([self = engine::Ref<GuideExit>(*this)] {
            if (GuideExit* exit = self.Get()) {
                exit->Exit();
            }
        });
    }
}

void GuideExit::Exit() { SceneManagers::Instance()->GuideExit(); }
