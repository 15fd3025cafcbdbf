#pragma once

#include <cstdint>

/// The states of a train; the numbers are stored in saves.
enum class eTrainState : std::int32_t {
    NONE = 0,      ///< just created, no state entered yet
    STOP = 1,      ///< standing on its slot (gliding home)
    RUN = 2,       ///< running laps on the track
    HOLD = 3,      ///< held and dragged by the player
    GOSEI = 4,     ///< taking part in a merge
    BOX = 5,       ///< a box that fell onto its slot (automatic or starting box)
    BOX_SHOP = 6,  ///< a bought box
    BOX_BONUS = 7, ///< a drone bonus box
    BOX_CLEAR = 8, ///< a box rocking before it opens
    END = 9,       ///< defined, never entered
};

/// The state's name as written in logs and scripted-play output ("STOP", "BOX_SHOP", ...).
const char* ToString(eTrainState state);
