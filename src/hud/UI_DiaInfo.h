#pragma once

#include "engine/Ref.h"
#include "foundation/SceneSingleton.h"

#include <cstdint>

namespace engine {
class Label;
}

/// The medal balance at the top of the screen.
class UI_DiaInfo : public SceneSingleton<UI_DiaInfo> {
public:
    void SetLabel(engine::Label& value);
    void SetDiaValue(std::int32_t value);
    engine::Label* Label() const { return mDiaValue.Get(); }

private:
    engine::Ref<engine::Label> mDiaValue;
};
