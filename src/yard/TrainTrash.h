#pragma once

#include "engine/Component.h"

/// A trigger area that removes any train entering it at once, without payment; the train's slot
/// becomes empty. The layout may place such areas where trains must never stay.
class TrainTrash : public engine::Component {
protected:
    void OnTriggerEnter(engine::TriggerArea& other) override;
};
