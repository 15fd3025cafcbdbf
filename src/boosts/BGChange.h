#pragma once

#include "foundation/SceneSingleton.h"

#include <array>
#include <cstdint>

/// The stage announcement: when the highest train level reached is 8, 15 or 22 the yard enters a
/// new stage (its background changes), and the stage cut-in announces it once per game. The
/// number of announcements made is written to the save file at once, so a game closed before the
/// cut-in was shown does not announce the same stage again.
class BGChange : public SceneSingleton<BGChange> {
public:
    static constexpr const char* cSaveKey = "BGChange";
    /// The highest train levels that begin stages 2, 3 and 4, in the order they are announced.
    static constexpr std::array<std::int32_t, 3> cStageLevels{8, 15, 22};
    static constexpr std::int32_t cMaxCount = static_cast<std::int32_t>(cStageLevels.size());

    /// Reads the number of announcements made from the save store. A value outside 0..3 is damage:
    /// it is put back into that range (one error line, and the store holds the corrected value).
    void Load();
    /// Writes the number of announcements made and the save file at once. False (with an error
    /// line) when the file could not be written; the store keeps the value for the next save.
    bool Save();
    /// Announcements made so far, 0 to 3.
    std::int32_t Count() const { return mCount; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    std::int32_t mCount = 0; ///< stage announcements made, 0..3
};
