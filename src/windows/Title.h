#pragma once

#include "engine/Component.h"

/// The title screen's script: the start button leads into the game scene.
class Title : public engine::Component {
public:
    static constexpr const char* cGameScene = "SampleScene";

    /// Bound to the start button.
    void Push();
    /// Loads the game scene; the title's objects go, the sound manager stays.
    void GameStart();
};
