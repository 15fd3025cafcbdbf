#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "foundation/SceneSingleton.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Image;
class SceneObject;
} // namespace engine

/// What the first steps ask of the parts above the tutorial; the shop answers when it registers.
/// Unanswered, the guide never points at a purchase and never counts one as made.
struct FirstStepsAnswers {
    static FirstStepsAnswers& Of(engine::Engine& engine);

    std::string mBuyButton;           ///< the object name of the main screen's buy button
    std::function<bool()> mCanBuy;    ///< a tap on that button buys now (coins enough, a slot free)
    std::function<bool()> mHasBought; ///< the player has bought a train with coins, in this game or before
};

/// The first steps of a new game, taught by doing: once the navigator's greeting is over, a hand
/// points at the next thing to do until the player has done it: open the boxes, merge the two
/// alike, send a train to the start, buy at the home button. It follows the yard as it is (a
/// box that lands, a train that comes out of a merge), shows only over the main screen with no
/// window up and no train in the player's hand, and is gone for good after the first purchase.
/// A game resumed before that (the tutorial not yet finished) picks up where the player was.
/// While it teaches, the yard's idle hint keeps quiet: one hand at a time.
class FirstSteps : public SceneSingleton<FirstSteps> {
public:
    /// What the hand points at.
    struct Step {
        enum class eKind {
            NONE,       ///< nothing
            TAP_SLOT,   ///< the box on slot mSlot
            TAP_BUTTON, ///< the button named mButton
            DRAG,       ///< the train of slot mSlot from mFrom to mTo, screen coordinates (reference units)
        };
        eKind mKind = eKind::NONE;
        std::int32_t mSlot = -1;
        std::string mButton;
        engine::Vec2 mFrom;
        engine::Vec2 mTo;

        bool operator==(const Step&) const = default;
    };

    /// One slot of the yard as the choice sees it.
    struct Slot {
        enum class eWhat {
            EMPTY,    ///< nothing to do with it
            BOX,      ///< a box that has come down on its slot: a tap opens it
            STANDING, ///< a normal train standing on its slot
        };
        eWhat mWhat = eWhat::EMPTY;
        std::int32_t mLevel = 0;
        engine::Vec2 mHome; ///< where the train stands (reference units)
    };

    /// Everything the choice of the next step depends on.
    struct Facts {
        bool mMerged = false; ///< the player has merged two trains
        bool mSent = false;   ///< the player has had a train run
        std::vector<Slot> mSlots;
        bool mRunSlotFree = false;
        engine::Vec2 mStartArea; ///< the middle of the start area
        bool mCanBuy = false;
        std::string mBuyButton;
    };

    /// The next step: until the first merge, a pair of one level to drag together (the first in
    /// slot order), else the first landed box to open; until the first run, the highest standing
    /// train to drag to the start while a run slot is free; then the buy button once a tap on
    /// it buys. Nothing otherwise (the coins are still coming, say).
    static Step Choose(const Facts& facts);

    static constexpr int cTapPeriod = 64;   ///< frames of one tap of the hand
    static constexpr int cDragPeriod = 124; ///< frames of one drag, with its rests
    static constexpr float cHandSize = 220.0f;
    /// The fingertip of the hand's picture, from its middle (reference units at cHandSize): up and
    /// to the left.
    static constexpr engine::Vec2 cFingertip{-66.0f, 77.0f};
    static constexpr engine::Vec2 cHover{34.0f, -40.0f}; ///< where the fingertip waits before a tap, from the target
    /// Where the fingertip taps a button, from its middle: on its upper half (the buy button's
    /// picture), so that the hand leaves its price in sight and stays on the screen above the bottom edge.
    static constexpr engine::Vec2 cButtonAim{0.0f, 30.0f};
    static constexpr float cRingSize = 170.0f;  ///< the tap's ring at its widest
    static constexpr float cGhostAlpha = 0.55f; ///< the dragged train's picture, see-through
    static constexpr std::int32_t cSecondBoxLevel = 1;

    /// A new game: the guide waits for the navigator's greeting before it points at anything.
    void AwaitGreeting() { mAwaitingGreeting = true; }
    /// The greeting is over: the guide starts, and a second level-1 box comes down, so that the
    /// first box has a partner to merge with from the start.
    void GreetingEnded();

    /// Whether the first steps still teach (false once the first purchase was made, in a game
    /// whose tutorial was already finished, and in a game without the tutorial).
    bool IsTeaching() const { return mTeaching; }
    /// What the hand points at now (NONE while it is hidden).
    const Step& Shown() const { return mShown; }
    /// The hand and its tap ring (for tests: where they are drawn).
    const engine::Image* Hand() const { return mHand.Get(); }
    const engine::Image* Ring() const { return mRing.Get(); }
    /// The see-through picture of the dragged train that goes with the hand in a drag.
    const engine::Image* Ghost() const { return mGhost.Get(); }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    /// Reads the yard and the shop into the facts of the choice.
    Facts Gather();
    /// Whether the hand may show: the main screen with no window up, the yard answering touches
    /// and no train held.
    bool MayShow() const;
    /// Hides the hand and points at nothing.
    void Hide();
    /// Puts the hand (and the ring) where the step's motion has them `time` frames into it.
    void Animate(const Step& step, int time);
    void Finish();

    engine::Ref<engine::Image> mHand;
    engine::Ref<engine::Image> mRing;
    engine::Ref<engine::Image> mGhost;
    engine::Ref<engine::SceneObject> mBuyButton; ///< the buy button, found by name when first needed
    engine::Ref<engine::SceneObject> mStartArea; ///< found by its tag when first needed
    Step mShown;
    int mTime = 0; ///< frames into the shown step's motion
    bool mTeaching = false;
    bool mAwaitingGreeting = false;
    bool mStarted = false; ///< the first frame has read the record
    bool mMerged = false;
    bool mSent = false;
};
