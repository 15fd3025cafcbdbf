#pragma once

#include "ArtWriter.h"

#include <string>

namespace artgen {

/// The profile window: its panel, the two tabs (main and settings, each lit or dim), the name field with
/// its pencil and clear marks, the row plates, the sound switches with their icons, and the empty
/// equipment slot shown when no rail or ticket is in force. Every word is a label drawn by the engine,
/// so the Japanese and English tabs share their drawing.
class ProfileArtist {
public:
    static void WriteAll(ArtWriter& writer);

    /// 940 x 1400: the cream window with a teal header band (the title) and a strip for the tabs.
    static std::string Panel();
    /// 420 x 110: a tab with its emblem on the left, a person (main) or a cog (settings).
    static std::string Tab(bool on, bool settings);
    static std::string NameField();
    static std::string RowPlate();
    static std::string SwitchFrame();
    static std::string SwitchFill();
    static std::string Pencil();
    static std::string ClearMark();
    /// A musical note on a round backdrop.
    static std::string IconMusic();
    /// A loudspeaker with sound waves on a round backdrop.
    static std::string IconSound();
    /// An empty equipment slot: a dashed ring round a faint plus.
    static std::string EmptySlot();
};

} // namespace artgen
