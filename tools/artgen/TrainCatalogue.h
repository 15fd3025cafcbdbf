#pragma once

#include "TrainLook.h"

#include <vector>

namespace artgen {

/// The 32 trains of the game as drawing descriptions: levels 1..28 grow from a wooden trolley to a
/// starlit train of tomorrow, 50..53 are the specials from lucky merges.
class TrainCatalogue {
public:
    static const std::vector<TrainLook>& All();
};

} // namespace artgen
