#pragma once

#include "Colour.h"

#include <string>

namespace artgen {

/// The overall construction of a train, which picks the drawing routine.
enum class Build {
    eTrolley,  ///< open hand trolley with a pump handle
    eSteam,    ///< steam locomotive: boiler, chimney, cab, big drive wheels
    eCar,      ///< a powered car or coach; the nose shape gives its character
    eHood,     ///< diesel hood unit: cab between a long and a short hood
    eBoxLoco,  ///< box-cab electric locomotive
    eFreight,  ///< small locomotive pulling a container flat car
    eMonorail, ///< car riding on a concrete beam
    eMaglev,   ///< wheel-less car floating over a guideway
    eTube,     ///< capsule inside a glass tube
    eCandy,    ///< a cake on wheels
};

/// Front end of a car as seen from the side (and, matching it, from above).
enum class Nose {
    eFlat,    ///< upright cab front with rounded corners
    eRounded, ///< softly rounded top corner (trams, older expresses)
    eSlant,   ///< raked windscreen
    eBullet,  ///< round bulbous nose at mid height
    ePointed, ///< long nose sweeping down to a low tip
    eLong,    ///< very long, flat duck-bill nose
    eBeak,    ///< aircraft-like nose with a cockpit
    eCapsule, ///< both ends fully rounded
    eWedge,   ///< angular faceted front
};

/// Side windows.
enum class Glazing {
    eRow,        ///< evenly spaced rounded windows
    eTram,       ///< tall tram windows
    eTilted,     ///< leaning parallelograms (mountain railway)
    eBig,        ///< a few wide panorama windows
    eDoubleDeck, ///< two rows
    eArched,     ///< arched vintage windows
    eSleeper,    ///< small compartment windows with a high corridor line
    eStrip,      ///< one continuous tinted band
    ePorthole,   ///< round windows
};

/// Optional details, combined as bit flags.
enum Extra : unsigned {
    eNoExtra = 0,
    eGoldBands = 1u << 0,    ///< brass bands on boilers, thin gold lines on coaches
    eWoodPanels = 1u << 1,   ///< vertical planking
    eWindKey = 1u << 2,      ///< wind-up key on top
    eStarTrim = 1u << 3,     ///< little stars along the stripe
    eWisps = 1u << 4,        ///< ghostly wisps trailing behind
    eGlowStripes = 1u << 5,  ///< luminous lines along the body
    eHoverGlow = 1u << 6,    ///< glow under a floating body
    eStreamlined = 1u << 7,  ///< steam locomotive under a streamlined shroud
    eLittle = 1u << 8,       ///< short, tall, cute proportions
    eDoors = 1u << 9,        ///< visible passenger doors
    eRoofUnits = 1u << 10,   ///< air-conditioning boxes on the roof
    eTranslucent = 1u << 11, ///< see-through body
    eObservation = 1u << 13, ///< glass observation front with skylights
    eOrnate = 1u << 14,      ///< show engine: balloon stack, bell and a star on the smoke box
};

/// Everything the train artist needs to draw one catalogue entry. Lengths are side-view pixels on the
/// 200 x 140 canvas.
struct TrainLook {
    int mId = 0;
    std::string mFileName; ///< sprite base name, e.g. "train07"
    Build mBuild = Build::eCar;
    Nose mNose = Nose::eFlat;
    Glazing mGlazing = Glazing::eRow;
    double mLength = 170.0;    ///< body length
    double mHeight = 56.0;     ///< body height (roof to underframe)
    double mNoseLength = 20.0; ///< how far the nose shaping reaches back from the front tip
    Colour mBody;              ///< main colour (upper body)
    Colour mLower;             ///< below the belt line
    Colour mStripe;            ///< belt stripe
    Colour mAccent;            ///< second, thinner stripe or trim
    Colour mRoof;
    Colour mWheel;       ///< wheels and running gear highlights
    double mBelt = 0.62; ///< belt line as a fraction of the body height from the roof
    int mWindows = 5;    ///< side windows (or containers, drive wheels for steam)
    int mPantographs = 0;
    unsigned mExtras = eNoExtra;

    bool Has(Extra extra) const { return (mExtras & extra) != 0; }
};

} // namespace artgen
