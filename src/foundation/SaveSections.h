#pragma once

#include <functional>
#include <string>
#include <vector>

/// What each part of the game writes when the game saves, registered by the part itself (as it
/// registers its script commands and templates): the wallet runs the sections in a fixed order
/// and knows none of them. Every owner still reads its own keys when it starts; a section is
/// only its part of the save.
///
/// A section may also settle first: finish, before anything is written, what the save must not
/// leave half done (a reward that came in the last frame is given, say). All settles run before
/// any write, in the same order.
class SaveSections {
public:
    struct Section {
        std::string mName;             ///< for errors and tests ("yard", "speedup")
        int mOrder = 0;                ///< lower first; equal orders keep the order of adding
        std::function<void()> mSettle; ///< may be empty
        std::function<void()> mSave;   ///< writes the section's keys into the store (no file write)
    };

    /// Adds a section; a second one of the same name replaces the first.
    void Add(Section section);
    /// Runs every section's settle, then (SaveAll) every section's save, in order.
    void SettleAll() const;
    void SaveAll() const;
    /// The sections' names in the order they run.
    std::vector<std::string> Names() const;

private:
    std::vector<Section> mSections; ///< kept in running order
};
