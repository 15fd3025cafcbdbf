#pragma once

#include "engine/Component.h"

#include <cstdint>

/// The arrows of a book page. An arrow learns from its name ("arrow_next1" ... "arrow_back4",
/// given by the page container) which page it lies on; the last page's next arrow and the first
/// page's back arrow hide themselves, so the pages neither wrap nor run off either end.
class page_arrow : public engine::Component {
public:
    std::int32_t Page() const { return mPage; }
    void PageChange();

protected:
    /// `prefix` is the arrow's template name, `hidden` the name of the arrow that has no page to go to.
    page_arrow(const char* prefix, const char* hidden, bool next) : mPrefix(prefix), mHidden(hidden), mNext(next) {}
    void OnActivate() override;

private:
    const char* mPrefix;
    const char* mHidden;
    bool mNext;
    std::int32_t mPage = 0; ///< 0-based index of the page the arrow lies on
};

/// The arrow to the next page.
class page_next : public page_arrow {
public:
    static constexpr const char* cName = "arrow_next";
    page_next() : page_arrow(cName, "arrow_next4", true) {}
};

/// The arrow to the previous page.
class page_back : public page_arrow {
public:
    static constexpr const char* cName = "arrow_back";
    page_back() : page_arrow(cName, "arrow_back1", false) {}
};
