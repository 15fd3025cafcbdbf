#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>

namespace engine {
class Label;
}

/// A slot marker: the pad a standing train parks on. A dragged train learns from its trigger
/// area (tag "Zabuton") which slot it is over.
class Zabuton : public engine::Component {
public:
    static constexpr const char* cTag = "Zabuton";

    std::int32_t Index() const { return mIndex; }
    void SetIndex(std::int32_t index) { mIndex = index; }
    /// The slot's level label; its parent object is shown while a train stands on the slot.
    engine::Label* LevelLabel() const;

private:
    std::int32_t mIndex = -1;
};
