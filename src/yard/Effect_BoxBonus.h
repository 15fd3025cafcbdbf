#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class Train;

/// The gold glow of a bonus box: it follows its box and goes when the box starts to open (or when
/// the box is gone).
class Effect_BoxBonus : public engine::Component {
public:
    void SetParent(Train& parent);
    Train* Parent() const { return mParent.Get(); }

protected:
    void OnFrame() override;

private:
    engine::Ref<Train> mParent;
};
