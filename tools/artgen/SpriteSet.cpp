/*
 * Writes the whole sprite set through the one ArtWriter it is given. The trains are rendered here,
 * pose by pose, from the SVG text that TrainArtist returns; after them the other artists get the
 * same writer in turn and add their sprites themselves.
 */
#include "SpriteSet.h"

#include "BackgroundArtist.h"
#include "BonusArtist.h"
#include "BookArtist.h"
#include "CutinArtist.h"
#include "DebugArtist.h"
#include "EffectArtist.h"
#include "HudArtist.h"
#include "NavigatorArtist.h"
#include "ProfileArtist.h"
#include "ShopArtist.h"
#include "SpeedUpArtist.h"
#include "TrainArtist.h"
#include "TrainCatalogue.h"
#include "TutorialArtist.h"
#include "UiArtist.h"
#include "VideoArtist.h"
#include "WindowArtist.h"
#include "YardArtist.h"

namespace artgen {

namespace {

// A look whose mFileName is abc gives abc1.svg, abc2.svg, abc1r.svg, abc2r.svg and abc3.svg, so
// mFileName has to be unique or two trains claim the same paths.
void WriteTrains(ArtWriter& writer) {
    for (const TrainLook& look : TrainCatalogue::All()) {
        const std::string base = "sprites/train/" + look.mFileName;
        writer.Write(base + "1.svg", TrainArtist::Side(look, Variant::eNormal));
        writer.Write(base + "2.svg", TrainArtist::Top(look, Variant::eNormal));
        writer.Write(base + "1r.svg", TrainArtist::Side(look, Variant::eRare));
        writer.Write(base + "2r.svg", TrainArtist::Top(look, Variant::eRare));
        // The silhouette is written in the side pose only.
        writer.Write(base + "3.svg", TrainArtist::Side(look, Variant::eSilhouette));
    }
}

} // namespace

void SpriteSet::WriteAll(ArtWriter& writer) {
    WriteTrains(writer);
    YardArtist::WriteAll(writer);
    BackgroundArtist::WriteAll(writer);
    EffectArtist::WriteAll(writer);
    UiArtist::WriteAll(writer);
    HudArtist::WriteAll(writer);
    WindowArtist::WriteAll(writer);
    NavigatorArtist::WriteAll(writer);
    ShopArtist::WriteAll(writer);
    VideoArtist::WriteAll(writer);
    CutinArtist::WriteAll(writer);
    BonusArtist::WriteAll(writer);
    SpeedUpArtist::WriteAll(writer);
    BookArtist::WriteAll(writer);
    ProfileArtist::WriteAll(writer);
    DebugArtist::WriteAll(writer);
    TutorialArtist::WriteAll(writer);
}

} // namespace artgen
