/*
 * Destroys any object carrying the train tag when it enters the area.
 */
#include "yard/TrainTrash.h"

#include "engine/Engine.h"
#include "engine/TriggerArea.h"
#include "yard/Train.h"

void TrainTrash::OnTriggerEnter(engine::TriggerArea& other) {
    if (other.Object().Tag() == Train::cTag) {
        GetEngine().Destroy(other.Object());
    }
}
