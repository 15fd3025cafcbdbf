#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class Train;

/// The see-through copy a running train leaves on its slot; touching it calls the train back.
/// The train destroys it when it is itself destroyed.
class TrainDummy : public engine::Component {
public:
    Train* Parent() const { return mParent.Get(); }
    void SetParent(Train* train) { mParent.Reset(train); }

protected:
    void OnTouchDown(engine::Vec2 position) override;

private:
    engine::Ref<Train> mParent;
};
