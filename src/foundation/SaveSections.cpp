/*
 * Sections are sorted once, on adding, so settling, saving and listing just walk the vector.
 */
#include "foundation/SaveSections.h"

#include <algorithm>

void SaveSections::Add(Section section) {
    // Erased before the search, as erasing invalidates iterators; a replacement goes behind its
    // equals.
    std::erase_if(mSections, [&](const Section& kept) { return kept.mName == section.mName; });
    // The first greater order: adding 10 to 5, 10, 20 lands before 20.
    const auto place = std::upper_bound(mSections.begin(), mSections.end(), section.mOrder,
                                        [](int order, const Section& kept) { return order < kept.mOrder; });
    mSections.insert(place, std::move(section));
}

void SaveSections::SettleAll() const {
    for (const Section& section : mSections) {
        if (section.mSettle) {
            section.mSettle();
        }
    }
}

void SaveSections::SaveAll() const {
    for (const Section& section : mSections) {
        // Calling an empty std::function would throw and skip the later sections.
        if (section.mSave) {
            section.mSave();
        }
    }
}

std::vector<std::string> SaveSections::Names() const {
    std::vector<std::string> names;
    for (const Section& section : mSections) {
        names.push_back(section.mName);
    }
    return names;
}
