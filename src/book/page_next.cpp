/*
 * Teaches a page arrow its page from its own name, then turns the page when its button is clicked.
 */
#include "book/page_next.h"

#include "book/BookAssets.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "hud/SoundManager.h"
#include "windows/SceneManagers.h"

#include <string>

void page_arrow::OnActivate() {
    if (Object().Name() == mHidden) {
        Object().SetActive(false);
    }
    // Names count from 1 and pages from 0: "arrow_next3" matches at i = 2. With no match mPage
    // stays 0.
    for (std::int32_t i = 0; i < 4; ++i) {
        if (Object().Name() == mPrefix + std::to_string(i + 1)) {
            mPage = i;
        }
    }
    if (auto* button = Object().GetComponent<engine::Button>()) {
        button->AddListener([self = engine::Ref<page_arrow>(*this)] {
            if (page_arrow* arrow = self.Get()) {
                arrow->PageChange();
            }
        });
    }
}

void page_arrow::PageChange() {
    SoundManager::Instance()->PlaySE(BookAssets::cPageSound);
    if (mNext) {
        SceneManagers::Instance()->PageNext(mPage);
    } else {
        SceneManagers::Instance()->PageBack(mPage);
    }
}
