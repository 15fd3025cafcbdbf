#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "foundation/SceneSingleton.h"

#include <cstdint>

class BonusUFO;

/// The drone bonus's two prizes.
enum class eBonusKind : std::int32_t {
    BOX = 0,     ///< four bonus train boxes
    COIN_UP = 1, ///< the x1.5 income buff
    MAX = 2      ///< the number of kinds; never drawn
};

/// Times the drone that crosses the yard every 5400 frames (90 s), draws the prize of a tapped
/// drone, applies the prize the player took, and counts the prizes taken (merges read the count
/// for two of their lucky outcomes).
class BonusManager : public SceneSingleton<BonusManager> {
public:
    static constexpr std::int32_t cBonusEachTime = 5400;       ///< frames between drones
    static constexpr std::int32_t cBonusBoxes = 4;             ///< boxes of one BOX prize
    static constexpr int cDropGapFrames = 12;                  ///< game ticks between two prize boxes' falls
    static constexpr const char* cBoxCountName = "PrizeCount"; ///< the "x4" over the yard
    static constexpr float cBoxCountSeconds = 1.6f;            ///< how long it stands
    /// Where it stands in the effect layer, reference units: over the middle of the slots.
    static constexpr engine::Vec2 cBoxCountPosition{0.0f, 120.0f};
    static constexpr int cCoinUpChance = 31; ///< in 100 draws, the buff comes up this often
    static constexpr const char* cCountKey = "mBonusCount";

    /// Sends a drone into the yard, unless one is there already or the tutorial is not completed.
    void CreateUFO();
    /// A tapped drone: draws the prize and opens the drone bonus window for it.
    void Bonus();
    /// Gives the prize the player took and counts it.
    void ApplyBonus(eBonusKind kind);
    /// Whether the drone answers taps (off under windows); passed on to the drone in the yard.
    void ChangeActive(bool active);
    bool IsActive() const { return mIsActive; }

    std::int32_t BonusCount() const { return mBonusCount; }
    void SetBonusCount(std::int32_t count) { mBonusCount = count; }
    /// The drone in the yard, or null.
    BonusUFO* UFO() const { return mUFO.Get(); }
    /// Frames counted towards the next drone.
    std::int32_t Time() const { return mTime; }

    /// Gives the prize of a drone window whose video reward has come but which has not had its
    /// next frame yet. The game calls it before it saves, so a game closed in that frame keeps
    /// the prize the player watched a video for.
    void SettleRewardedPrize();
    /// Writes the prize count; nothing before it was loaded, so a save during start-up cannot
    /// overwrite the player's count with 0.
    void Save();
    /// Reads the prize count; a negative count is damage and becomes 0 (one error line).
    void Load();

protected:
    void OnActivate() override;
    void OnFrame() override;

private:
    /// The "x4" of a box prize over the yard.
    void ShowBoxCount();
    engine::Ref<BonusUFO> mUFO;
    std::int32_t mTime = 0;
    std::int32_t mBonusCount = 0;
    bool mIsActive = true;
    bool mLoaded = false;
};
