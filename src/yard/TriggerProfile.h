#pragma once

#include "engine/Component.h"

/// A touch area that only notes in the log that the profile was asked for.
class TriggerProfile : public engine::Component {
protected:
    void OnTouchDown(engine::Vec2 position) override;
};
