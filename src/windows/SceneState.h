#pragma once

#include <cstdint>

/// Which modal window the game screen shows. Only Rankup, BGChange and NewTrain wait in the
/// reserved-window queue.
enum class SceneState : std::int32_t {
    Main = 0, ///< the main screen: reserved windows are served
    Shop = 1,
    Tutorial = 2,
    SpeedUp = 3,
    Guide = 4,
    Bonus = 5,
    ButOther = 6, ///< the item-received window over the shop
    Rankup = 7,
    BGChange = 8, ///< the stage cut-in
    NewTrain = 9,
};

const char* ToString(SceneState state);
