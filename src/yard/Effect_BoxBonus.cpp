/*
 * Keeps an object at a train's world position, copying it each frame until the train is gone or
 * reaches BOX_CLEAR.
 */
#include "yard/Effect_BoxBonus.h"

#include "engine/Engine.h"
#include "yard/Train.h"

void Effect_BoxBonus::SetParent(Train& parent) {
    mParent.Reset(&parent);
    // Places it immediately, without waiting for the first OnFrame.
    Transform().SetWorldPosition(parent.Transform().WorldPosition());
}

void Effect_BoxBonus::OnFrame() {
    const Train* train = mParent.Get();
    if (train == nullptr || train->State() == eTrainState::BOX_CLEAR) {
        GetEngine().Destroy(Object());
        return;
    }
    Transform().SetWorldPosition(train->Transform().WorldPosition());
}
