#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

/// The speed x2 cut-in: a short full-screen announcement that double speed has been bought. It
/// plays its sound, shows the picture of the player's language and removes itself after 2.1
/// seconds; its motion comes from the template's animation.
class Cutin : public engine::Component {
public:
    static constexpr float cLifetime = 2.1f; ///< seconds until the cut-in removes itself

    /// The announcement picture, set by the template.
    void SetImage(engine::Image& image);

protected:
    void OnActivate() override;

private:
    engine::Ref<engine::Image> mImage;
};
