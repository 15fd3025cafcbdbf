/*
 * Touching a running train's see-through copy puts that train into STOP and removes the copy;
 * while the train is inactive, the touch changes nothing.
 */
#include "yard/TrainDummy.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "yard/Train.h"

void TrainDummy::OnTouchDown(engine::Vec2 /*position*/) {
    Train* train = mParent.Get();
    if (train == nullptr) {
        engine::Log::Info("親がいない");
        GetEngine().Destroy(Object());
        return;
    }
    if (!train->IsActive()) {
        return;
    }
    train->ChangeState(eTrainState::STOP);
    GetEngine().Destroy(Object());
}
