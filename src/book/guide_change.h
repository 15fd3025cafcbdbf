#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>

namespace engine {
class Label;
}

/// The page container of the train book: when the book opens it builds one page for every seven
/// levels of the catalogue (four with 28 levels), names them "guidechildren(Clone)1" to 4 and
/// their arrows "arrow_back"/"arrow_next" plus the page number, shows the first page and hides
/// the rest. The scene manager switches pages on it by child index, so it holds only pages.
class guide_change : public engine::Component {
public:
    static constexpr const char* cPageName = "guidechildren(Clone)";
    static constexpr std::int32_t cLevelsPerPage = 7;
    /// The book has four pages; the arrows and the scene manager know no more.
    static constexpr std::int32_t cMaxPages = 4;
    static constexpr int cTitleChild = 2; ///< children of a page: its title text ...
    static constexpr int cBackChild = 5;  ///< ... its back arrow ...
    static constexpr int cNextChild = 6;  ///< ... and its next arrow

    std::int32_t PageCount() const { return mPage; }

protected:
    void OnActivate() override;

private:
    void BuildPage();

    engine::Ref<engine::Label> mTargetText; ///< title of the page being built
    std::int32_t mPage = 0;                 ///< pages built so far
};

/// The book's close button.
class GuideExit : public engine::Component {
public:
    void Exit();

protected:
    void OnActivate() override;
};
