#pragma once

#include "ArtWriter.h"

#include <string>

namespace artgen {

/// The tutorial's art: the navigator's speech balloon (900 x 460) and the five explanation panels
/// (940 x 1300). A panel is a picture only: a heading band at the top and a text band at the
/// bottom are left plain for the window to write the words of the device language over them.
class TutorialArtist {
public:
    static void WriteAll(ArtWriter& writer);

    static std::string Balloon();
    /// Panel 1: a box falls on a slot, a finger taps it, a train comes out.
    /// Panel 2: two trains of one level dragged together make one of the next level.
    /// Panel 3: a train dragged onto the start area runs the loop and coins come up.
    /// Panel 4: the shop and the rank badge rising, with more slots.
    /// Panel 5: a rare train shining beside a plain one, and the train book.
    static std::string Panel(int page);
};

} // namespace artgen
