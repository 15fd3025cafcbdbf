#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Label;
}

class TrainSynthesis;

/// Asks whether a special train should really be merged away; the merge waits for the answer.
class Scene_Caution : public engine::Component {
public:
    void SetParent(TrainSynthesis& merge);
    TrainSynthesis* Parent() const { return mParent.Get(); }
    void SetLayout(engine::Label& title, engine::Label& info);

    /// The merge goes on.
    void Yes();
    /// Both trains go back to their slots.
    void No();
    void Close();

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<TrainSynthesis> mParent;
    engine::Ref<engine::Label> mTitleText;
    engine::Ref<engine::Label> mInfo;
};
