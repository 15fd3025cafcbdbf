#pragma once

#include "engine/Ref.h"
#include "engine/WallClock.h"
#include "foundation/SceneSingleton.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Label;
} // namespace engine

class BuffProfit;

/// The rail upgrade bought in the shop; every value but NONE is the shop item's identifier.
enum class eRailState : std::int32_t { NONE = 0, ONE = 11, TWO, THREE, FOUR, FIVE, SIX, SEVEN, EIGHT, NINE, TEN };

/// The discount ticket bought in the shop; every value but NONE is the shop item's identifier.
enum class eDisCount : std::int32_t { NONE = 0, ONE = 1, TWO, THREE, FOUR, FIVE, SIX, SEVEN, EIGHT, NINE, TEN };

/// The wallet of the game scene and the coordinator of start-up and shut-down: the only way coins
/// and medals change; it starts the music, grants an automatic box every 1800 frames, computes
/// the income earned while the game was closed, saves everything when the game goes away, and
/// shows the background of the player's progress.
class GameManager : public SceneSingleton<GameManager> {
public:
    static constexpr int cAutoBoxPeriod = 1800;      ///< frames between automatic boxes (30 s)
    static constexpr const char* cLogoutKey = "Key"; ///< preference: when the game last saved (older games read it)
    /// Save keys of the wall clock, as encoded times (DateTimeBinary, decimal): when the game
    /// saved, the latest time it has seen, and when this game first started. Kept in the save, so
    /// that the time and the game it dates are written together.
    static constexpr const char* cSaveTimeKey = "mLogoutTime";
    static constexpr const char* cLatestTimeKey = "mLatestTime";
    static constexpr const char* cFirstStartKey = "mFirstStartTime";

    void SetBackgroundImage(engine::Image& background);
    /// The multiplier badge's label; its parent object is shown while a multiplier is active.
    void SetProfitText(engine::Label& text);

    // Wallet ---------------------------------------------------------------------------------
    /// Pays coins: the amount times the payment factor, truncated, is added to the balance and
    /// to the total income (both saturate at the largest amount). Returns what was paid.
    std::uint64_t AddCoin(std::uint64_t value);
    /// Takes coins without any factor; callers make sure the balance covers it. Returns 0.
    std::uint64_t SubCoin(std::uint64_t value);
    /// Adds medals and returns the new balance.
    std::int32_t AddMedal(std::int32_t value);
    /// Removes medals given as a negative amount (SubMedal(-3) takes three); others change nothing.
    std::int32_t SubMedal(std::int32_t value);
    /// What every coin payment is multiplied by: the sum of the active buffs and the rail
    /// upgrade, 1 when nothing is active.
    double PaymentFactor() const;

    // Multipliers ------------------------------------------------------------------------------
    /// The multiplier sum (0 when nothing is active); one tick of every buff and the badge.
    float GetProfitBuff();
    /// The income per second of the running trains, multiplied, as the HUD shows it.
    std::uint64_t GetProfitAverage();
    /// Starts, or renews to a full minute, the doubling buff.
    void SetBuff();
    /// The same for the drone's 1.5 buff.
    void SetBuffBonus();
    eRailState AddRailState();
    eDisCount AddDisCount();
    /// Active buffs, in the order they started.
    std::vector<const BuffProfit*> Buffs() const;
    /// The badge text, e.g. "X3.5", or empty while the badge is hidden.
    std::string BadgeText() const;

    /// The separate coin counter of the medal exchange (not the balance; not saved).
    std::int32_t Coin() const { return mCoin; }
    void SetCoin(std::int32_t coin);

    // Coordination ---------------------------------------------------------------------------
    /// Freezes (false) or thaws (true) the yard under a window.
    void ChangeActive(bool active);
    /// The background for a train level: bg01 below 8, bg02 to 14, bg03 to 21, bg04 from 22.
    void SetBG(std::int32_t trainID);
    void SetBG(const std::string& filename);
    /// Computes what the running trains earned while the game was away (half a minute's worth
    /// of lap income per whole minute away) and tells it (CoreEvents::mOfflineIncome): the offline
    /// income window offers it.
    void AddOfflineProfit();
    /// Writes the wallet's own values and every other manager's state, then the file in one
    /// write, and after it the time of the save. False (with error lines) when the file or the
    /// time could not be written. Before the wallet has loaded (a pause or quit during start-up)
    /// nothing is written and the file keeps what it had.
    bool Save();
    /// True once the wallet's start-up has loaded its saved state.
    bool IsLoaded() const { return mLoaded; }

    eRailState RailState() const { return mRailState; }
    void SetRailState(eRailState state) { mRailState = state; }
    eDisCount DisCount() const { return mDisCount; }
    void SetDisCount(eDisCount discount) { mDisCount = discount; }
    std::int32_t AutoBoxCount() const { return mAutoBoxCount; }
    /// The offline amount of the last computation (coins, before multipliers).
    std::uint64_t LastOfflineProfit() const { return mLastOfflineProfit; }
    const std::string& BackgroundFile() const { return mBGFile; }

    /// When the game last saved: the save's own time, or for a game saved by an older version
    /// the preference "Key"; nothing when it never saved.
    std::optional<engine::WallClock::TimePoint> LastSaveTime() const;

    /// The offline amount for a time away and the per-lap income of the running trains.
    static std::uint64_t OfflineAmount(std::chrono::duration<double> away, std::uint64_t lapIncome);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    /// The program stood still in the foreground: the time it did not play is time away.
    void OnTimeSkipped(double seconds) override;

private:
    void Load();
    void LoadBuffs();
    void SaveBuffs();
    void StartBuff(int kind);
    /// The rail upgrade's share of the multiplier: the shop item's effect.
    double RailEffect() const;
    void GrantAutomaticBox();
    /// What the running trains earn in `away` by the offline rules, logged; it becomes the
    /// last offline span.
    std::uint64_t OfflineIncomeFor(std::chrono::duration<double> away);
    /// The time away that earns offline income: from the later of the last save and the latest
    /// time the game has seen, until now. Nothing when there was no save, or when the times do
    /// not add up (a save dated in the future or before the game's first start, a clock behind
    /// the latest time seen), each with one log line: a wound clock earns nothing.
    std::optional<std::chrono::duration<double>> TimeAway();
    /// Reads a saved time (an encoded local time); nothing, with an error line, when it is not one.
    static std::optional<engine::WallClock::TimePoint> SavedTime(const char* key);
    /// The latest time seen moves on to now, unless the clock was set back.
    void SeeTheTime();
    /// The encoded time meaning "never saved": 2000-01-01 16:32:00 local time.
    static std::string NeverSavedMarker();

    engine::Ref<engine::Image> mBG;
    engine::Ref<engine::Label> mProfitText;
    std::vector<engine::Ref<BuffProfit>> mBuffList; ///< at most one of each kind
    std::string mBGFile;
    engine::WallClock::TimePoint mLoginTime{};
    engine::WallClock::TimePoint mLogoutTime{};
    std::optional<engine::WallClock::TimePoint> mSaveTime;   ///< the save's own time (older saves: none)
    std::optional<engine::WallClock::TimePoint> mLatestTime; ///< the latest wall-clock time the game has seen
    std::optional<engine::WallClock::TimePoint> mFirstStart; ///< when this game first started
    std::chrono::duration<double> mLoginSpan{};
    eRailState mRailState = eRailState::NONE;
    eDisCount mDisCount = eDisCount::NONE;
    std::int32_t mAutoBoxCount = 0;           ///< automatic boxes granted over the whole game
    std::uint64_t mRunningIncome = 0;         ///< the running trains' income a second, before buffs
    std::uint64_t mRunningIncomeRevision = 0; ///< the yard's revision it was added up at (0: never)
    const void* mRunningIncomeYard = nullptr; ///< and the yard it was added up in
    std::uint64_t mLastOfflineProfit = 0;
    std::int32_t mCoin = 0;
    bool mLoaded = false; ///< set at the end of the start-up's load; Save writes nothing before
};
