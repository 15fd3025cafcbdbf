#pragma once

#include "engine/Ref.h"
#include "foundation/SceneSingleton.h"

#include <cstdint>
#include <string>

namespace engine {
class Image;
}

/// The book button of the main screen and its "new" badge, which tells the player that a new
/// level has been reached since the book was last opened. The badge is not saved: it starts
/// hidden in every run and is switched only by the yard (a new level) and the book (opened).
class guide_new : public SceneSingleton<guide_new> {
public:
    static constexpr const char* cNewKey = "newtrain"; ///< save key prefix of an entry's "new" mark

    /// The save key of an entry's "new" mark: "newtrain" and the identifier in decimal.
    static std::string NewKey(std::int32_t id) { return cNewKey + std::to_string(id); }
    /// Whether the entry carries the "new" mark: its value is exactly 1.
    static bool IsNew(std::int32_t id);

    /// `face` is the button's picture, `badge` the "new" badge on it.
    void SetLayout(engine::Image& face, engine::Image& badge);
    void GuideNewOn();
    void GuideNewOff();
    bool IsOn() const;

protected:
    void OnActivate() override;

private:
    engine::Ref<engine::Image> mImage; ///< the "new" badge
    engine::Ref<engine::Image> mGuide; ///< the book button's face
};
