#pragma once

#include "ArtWriter.h"

#include <string>

namespace artgen {

/// The navigator: a cheerful young station attendant in a navy uniform and cap, upper body, 560 x 800.
class NavigatorArtist {
public:
    static void WriteAll(ArtWriter& writer);

    /// Eyes open, friendly smile.
    static std::string Normal();
    /// Same pose, saluting, eyes closed in a happy smile.
    static std::string Happy();
    /// Surprised: eyes wide, a round open mouth and a little exclamation burst by her cap.
    static std::string Surprised();
    /// Pointing up and to the right with one finger, winking: "have a look!".
    static std::string Pointing();
    /// Blink overlay: closed lids exactly over Normal()'s eyes, everything else transparent.
    static std::string Blink();
};

} // namespace artgen
