#include "Simulator.h"

#include "app/GameApp.h"
#include "boosts/BonusManager.h"
#include "boosts/BonusUFO.h"
#include "boosts/SpeedUpManager.h"
#include "economy/BuffProfit.h"
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ScriptRunner.h"
#include "engine/headless/HeadlessPlatform.h"
#include "foundation/SaveData.h"
#include "services/RewardedVideoService.h"
#include "shop/ShopManager.h"
#include "shop/ShopRules.h"
#include "shop/shop_train_data.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>

namespace sim {

const char* PolicyName(ePolicy policy) { return policy == ePolicy::ACTIVE ? "active" : "twice-a-day"; }

int StageOf(int highestLevel) { return std::clamp((highestLevel - 1) / 7, 0, cStages - 1); }

namespace {

constexpr double cFrameSeconds = 1.0 / 60.0;
constexpr int cSecondsPerDay = 86400;
/// A purchase the player would have to wait longer than this for is not worth saving up for:
/// the best affordable one is bought instead.
constexpr double cMaxSavingSeconds = 180.0;
/// How long after a purchase a rise of the income a lap is its doing: the merges it sets off and
/// the train sent to run take a second or two.
constexpr double cRaiseSeconds = 5.0;

/// The buttons that close an announcement: pressed as soon as they can be reached.
const std::set<std::string> cCloseButtons = {"RankUpClose", "NewTrainClose", "OmedetouClose", "BuyOtherClose",
                                             "CautionYes"};

class Player {
public:
    explicit Player(const Options& options) : mOptions(options), mChoices(options.mSeed * 7919u + 17u) {}

    Result Play(const std::function<void(double)>& progress) {
        Boot();
        mResult.mSeed = mOptions.mSeed;
        const double span = mOptions.mSpanHours * 3600.0;
        double nextProgress = 0.0;
        while (Now() < span) {
            if (mOptions.mPolicy == ePolicy::TWICE_A_DAY && SessionOver()) {
                if (NextSession() >= span) {
                    break; // the span ends while the player is away
                }
                GoAway();
                continue;
            }
            Decide();
            Observe();
            if (progress && Now() >= nextProgress) {
                progress(std::min(1.0, Now() / span));
                nextProgress = Now() + span / 400.0;
            }
        }
        TakeSample();
        mResult.mPlaySeconds = PlaySeconds();
        mResult.mFrames = mEngine->FrameCount();
        if (!mComplete) {
            CloseStretch(PlaySeconds());
            mResult.mNewsGaps.push_back(PlaySeconds() - mStretchStart);
        }
        mResult.mComplete = mComplete;
        if (mOptions.mPolicy == ePolicy::TWICE_A_DAY) {
            CloseSession();
        }
        if (std::getenv("RAILYARD_SIM_STATE") != nullptr) {
            // For looking into a run: the game's state line at its end.
            std::ostringstream state;
            engine::ScriptRunner runner(*mEngine, state);
            GameApp::AddScriptCommands(runner);
            std::istringstream in("state\n");
            runner.Run(in);
            std::cerr << state.str();
        }
        mRunner.reset();
        mEngine.reset();
        engine::Log::SetSink(std::move(mPreviousSink));
        std::error_code ignored;
        std::filesystem::remove_all(mOptions.mDataDir, ignored);
        return mResult;
    }

private:
    // The game ----------------------------------------------------------------------------------

    void Boot() {
        std::error_code ignored;
        std::filesystem::remove_all(mOptions.mDataDir, ignored);
        std::filesystem::create_directories(mOptions.mDataDir);
        // The game's log would be millions of lines; the simulator reads the managers instead.
        mPreviousSink = engine::Log::SetSink([](engine::Log::eLevel, std::string_view) {});
        SaveData::UseFolder(mOptions.mDataDir);
        SaveData::Clear();
        mPlatform = std::make_unique<engine::HeadlessPlatform>();
        engine::Engine::Options options;
        options.mDataFolder = mOptions.mDataDir;
        options.mResourceRoots = mOptions.mResourceRoots.empty() ? GameApp::ResourceRoots() : mOptions.mResourceRoots;
        options.mSeed = mOptions.mSeed;
        options.mLanguage = "en";
        // A morning start, so the twice-a-day sessions fall at 8:00 and 20:00.
        options.mStartTime = engine::WallClock::ParseLocal("2026-01-05T08:00:00");
        mEngine = std::make_unique<engine::Engine>(*mPlatform, std::move(options));
        GameApp::Register(*mEngine);
        mEngine->LoadScene(GameApp::cGameScene);
        mRunner = std::make_unique<engine::ScriptRunner>(*mEngine, mDiscard);
        GameApp::AddScriptCommands(*mRunner);
        mRunner->Frames(2);
    }

    /// Plays script lines through the real input path. A refused line (a window still opening, a
    /// button not yet there) is part of play: the next decision looks again.
    bool Act(const std::string& lines) {
        std::istringstream in(lines);
        std::ostringstream refusals;
        std::streambuf* const previous = std::cerr.rdbuf(refusals.rdbuf());
        const int status = mRunner->Run(in);
        std::cerr.rdbuf(previous);
        mDiscard.str("");
        return status == 0;
    }

    void Wait(int frames) { mRunner->Frames(frames); }

    double PlaySeconds() const { return mEngine->FrameCount() * cFrameSeconds; }
    double WallSeconds() const { return PlaySeconds() + mAwaySeconds; }
    /// The clock the span is measured on.
    double Now() const { return mOptions.mPolicy == ePolicy::ACTIVE ? PlaySeconds() : WallSeconds(); }

    bool Chance(double share) { return std::uniform_real_distribution<double>(0.0, 1.0)(mChoices) < share; }

    /// The names of the buttons a tap would reach now.
    std::vector<std::string> ReachableButtons() const {
        std::vector<std::string> names;
        for (const engine::SceneObject* object : mEngine->Objects()) {
            if (object->GetComponent<engine::Button>() != nullptr && engine::Button::ReachOf(*object).mReachable) {
                names.push_back(object->Name());
            }
        }
        return names;
    }

    // Twice a day ---------------------------------------------------------------------------------

    bool SessionOver() const { return PlaySeconds() - mSessionStart >= mOptions.mSessionMinutes * 60.0; }

    /// Wall seconds at which the next session begins (8:00 or 20:00).
    double NextSession() const {
        const double halfDay = cSecondsPerDay / 2.0;
        return (std::floor(WallSeconds() / halfDay) + 1.0) * halfDay;
    }

    /// Leaves the game until the next session, then comes back.
    void GoAway() {
        const double wall = WallSeconds();
        const double away = NextSession() - wall;
        CloseSession();
        Act("background\n");
        Act("clock +" + std::to_string(static_cast<long long>(std::ceil(away))) + "\n");
        mAwaySeconds += std::ceil(away);
        Act("foreground\n");
        Wait(2);
        mSessionStart = PlaySeconds();
    }

    /// A session ends: counted while the whole game was not yet reached when it began.
    void CloseSession() {
        if (!mCompleteAtSessionStart) {
            ++mResult.mSessions;
            mResult.mQuietSessions += mSessionNews ? 0 : 1;
            mResult.mSessionsWithoutPurchase += mSessionNews || mSessionPurchase ? 0 : 1;
        }
        mCompleteAtSessionStart = mComplete;
        mSessionNews = false;
        mSessionPurchase = false;
    }

    /// The running trains' average profits summed, each truncated as the HUD truncates it.
    static double RunningProfit() {
        const TrainManager& yard = *TrainManager::Instance();
        double sum = 0.0;
        for (int slot = 0; slot < yard.SlotCount(); ++slot) {
            const Train* train = yard.TrainAt(slot);
            if (train != nullptr && train->State() == eTrainState::RUN) {
                sum += std::trunc(static_cast<double>(train->GetProfitAverage()));
            }
        }
        return sum;
    }

    /// The income per second the HUD shows, computed without ticking the buffs (the wallet's own
    /// GetProfitAverage counts them down, once a frame in the game; a second caller would shorten them).
    static double Income() {
        return RunningProfit() * GameManager::Instance()->PaymentFactor() *
               (TrainManager::Instance()->IsBoost() ? 2.0 : 1.0);
    }

    /// What the running trains earn a lap, summed and multiplied by the rail in force, without the
    /// passing boosts (double speed, the drone's x1.5): what a purchase can raise for good.
    static double LapIncome() {
        const double sum = RunningProfit();
        const auto rail = static_cast<int>(GameManager::Instance()->RailState());
        return sum * (rail == 0 ? 1.0 : static_cast<double>(ShopManager::Instance()->GetItemData(rail).mEffect));
    }

    // Deciding ------------------------------------------------------------------------------------

    void Decide() {
        if (RewardedVideoService* video = RewardedVideoService::Existing(); video != nullptr && video->IsShowing()) {
            Act("ads watch\n");
            ++mVideos;
            return;
        }
        const std::vector<std::string> buttons = ReachableButtons();
        auto has = [&](const std::string& name) {
            return std::find(buttons.begin(), buttons.end(), name) != buttons.end();
        };
        for (const std::string& name : buttons) {
            // A tutorial window is pressed through, whatever it offers.
            if (name.rfind("Tutorial", 0) == 0 || cCloseButtons.count(name) > 0) {
                Act("press " + name + "\nframes 3\n");
                return;
            }
        }
        if (has("OfflineTake")) {
            Act(Chance(mOptions.mVideoShare) && has("OfflineVideo") ? "press OfflineVideo\nframes 3\n"
                                                                    : "press OfflineTake\nframes 3\n");
            return;
        }
        if (has("DroneExit")) {
            if (has("DroneVideo") && Chance(mOptions.mVideoShare)) {
                Act("press DroneVideo\nframes 3\n");
            } else if (has("DroneMedal")) {
                Act("press DroneMedal\nframes 3\n");
            } else {
                Act("press DroneExit\nframes 3\n");
            }
            return;
        }
        if (has("SpeedUpExit")) {
            Act(has("SpeedUpVideo") ? "press SpeedUpVideo\nframes 3\n" : "press SpeedUpExit\nframes 3\n");
            return;
        }
        if (has("ShopExit")) {
            Act("press ShopExit\nframes 3\n");
            return;
        }
        if (!has("ShopOpen")) {
            // A window the player did not mean to open (a tap near the profile badge or the book
            // button, say) is closed again.
            for (const char* name : {"ProfileClose", "DetailExit", "GuideExit", "MedalOff"}) {
                if (has(name)) {
                    Act(std::string("press ") + name + "\nframes 3\n");
                    return;
                }
            }
            Wait(mOptions.mThinkFrames); // a window is opening or a cut-in plays
            return;
        }
        if (PlayYard() || Shop() || Boost()) {
            return;
        }
        Wait(mOptions.mThinkFrames);
    }

    struct Standing {
        int mSlot;
        int mLevel; ///< for merging: a running special's is above every level, so that it pairs with no train
        bool mRunning;
        double mProfit;      ///< coins a second while running: what the track is filled by
        int mCatalogueLevel; ///< the level it merges as, specials included
    };

    /// The yard: catch the drone, open boxes, merge the lowest pair, keep the best trains running.
    /// True when it did something.
    bool PlayYard() {
        if (const BonusManager* bonus = BonusManager::Instance();
            bonus != nullptr && bonus->UFO() != nullptr && bonus->UFO()->State() == BonusUFO::eState::MOVE) {
            Act("tap-drone\nframes 3\n");
            return true;
        }
        TrainManager& yard = *TrainManager::Instance();
        std::vector<Standing> trains;
        for (int slot = 0; slot < yard.SlotCount(); ++slot) {
            const Train* train = yard.TrainAt(slot);
            if (train == nullptr) {
                continue;
            }
            const eTrainState state = train->State();
            if (state == eTrainState::BOX || state == eTrainState::BOX_SHOP || state == eTrainState::BOX_BONUS) {
                StageShares& stage = mResult.mStages[StageOf(yard.HighestTrain())];
                const double units = std::ldexp(1.0, std::max(0, train->Level() - 1));
                stage.mBoxUnits += units;
                stage.mDroneBoxUnits += state == eTrainState::BOX_BONUS ? units : 0.0;
                Act("tap-slot " + std::to_string(slot) + "\nframes 2\n");
                return true;
            }
            if (state == eTrainState::STOP || state == eTrainState::RUN) {
                // A running special earns more than what it would make and is never paired; a standing one
                // is not worth a run slot and merges like a train of its level.
                const bool keep = train->ID() >= TrainManager::cSpecialID && state == eTrainState::RUN;
                trains.push_back({slot, keep ? 100 + train->ID() : train->Level(), state == eTrainState::RUN,
                                  static_cast<double>(train->GetProfitAverage()), train->Level()});
            }
        }
        // The lowest pair of one level merges (specials are kept: they earn more than what they make).
        std::sort(trains.begin(), trains.end(), [](const Standing& a, const Standing& b) {
            return a.mLevel < b.mLevel || (a.mLevel == b.mLevel && a.mSlot < b.mSlot);
        });
        for (std::size_t i = 0; i + 1 < trains.size(); ++i) {
            const Standing& a = trains[i];
            const Standing& b = trains[i + 1];
            if (a.mLevel != b.mLevel || a.mLevel >= TrainManager::cMaxLevel) {
                continue;
            }
            if (a.mRunning || b.mRunning) {
                // A running train comes back to its slot first; the next look merges the pair.
                Act("tap-dummy " + std::to_string(a.mRunning ? a.mSlot : b.mSlot) + "\nframes 2\n");
            } else {
                Act("drag-slot " + std::to_string(a.mSlot) + " " + std::to_string(b.mSlot) + "\nframes 2\n");
            }
            return true;
        }
        // Every run slot busy, with the best trains.
        const int runLimit = UserData::Instance()->GetNowUserData().RunTrainNum();
        int running = 0;
        const Standing* lowestRunning = nullptr;
        const Standing* bestStanding = nullptr;
        for (const Standing& train : trains) {
            if (train.mRunning) {
                ++running;
                if (lowestRunning == nullptr || train.mProfit < lowestRunning->mProfit) {
                    lowestRunning = &train;
                }
            } else if (bestStanding == nullptr || train.mProfit > bestStanding->mProfit) {
                bestStanding = &train;
            }
        }
        if (bestStanding != nullptr && running < runLimit) {
            Act("drag-slot " + std::to_string(bestStanding->mSlot) + " start\nframes 2\n");
            return true;
        }
        if (bestStanding != nullptr && lowestRunning != nullptr && bestStanding->mProfit > lowestRunning->mProfit) {
            Act("tap-dummy " + std::to_string(lowestRunning->mSlot) + "\nframes 2\n");
            return true;
        }
        // A full yard with nothing to merge takes no more boxes: the poorest standing train goes to the bin,
        // special or not. So does a train far below the best (worth a few hundredths of it; a special as
        // well) when it keeps a purchase from the yard.
        const int farBelow = yard.HighestTrain() - 6;
        const Standing* poorest = nullptr;
        for (const Standing& train : trains) {
            if (!train.mRunning && (poorest == nullptr || train.mProfit < poorest->mProfit)) {
                poorest = &train;
            }
        }
        const bool clutter = poorest != nullptr && FreeSlots() < 2 && poorest->mCatalogueLevel <= farBelow;
        if (FreeSlots() <= 0 || clutter) {
            if (const Standing* lowest = poorest; lowest != nullptr) {
                Act("drag-slot " + std::to_string(lowest->mSlot) + " trash\nframes 2\n");
                ++mTrashed;
                return true;
            }
        }
        return false;
    }

    int FreeSlots() const {
        const TrainManager& yard = *TrainManager::Instance();
        int free = 0;
        for (int slot = 0; slot < yard.SlotCount(); ++slot) {
            free += yard.TrainAt(slot) == nullptr ? 1 : 0;
        }
        return free - static_cast<int>(yard.WaitingBoxes().size());
    }

    /// Coins a second that one more level-1 train's worth of merging adds, as the yard stands: the
    /// best running train's income per level-1 train it is made of.
    double IncomePerUnit() const {
        const TrainManager& yard = *TrainManager::Instance();
        const int best = std::max(1, yard.HighestTrain());
        const TrainManager::TrainData* data = yard.GetTrainData(best);
        const double profit = data != nullptr ? static_cast<double>(data->mProfit) : 3.0;
        return profit / std::pow(2.0, best - 1) * GameManager::Instance()->PaymentFactor();
    }

    struct Offer {
        enum class eKind { TRAIN, TICKET, RAIL } mKind;
        int mId; ///< train level or item identifier
        double mPrice;
        double mPayback; ///< seconds until the purchase has earned its price back
    };

    std::vector<Offer> Offers() const {
        std::vector<Offer> offers;
        const TrainManager& yard = *TrainManager::Instance();
        const ShopManager& shop = *ShopManager::Instance();
        GameManager& wallet = *GameManager::Instance();
        const double perUnit = IncomePerUnit();
        const double income = std::max(1.0, Income());
        // Trains: the top three levels on sale, each worth its level-1 trains once merged up; nothing
        // once the track is full of top-level trains, which no merge improves.
        int topTrains = 0;
        for (int slot = 0; slot < yard.SlotCount(); ++slot) {
            const Train* train = yard.TrainAt(slot);
            topTrains += train != nullptr && train->Level() >= TrainManager::cMaxLevel ? 1 : 0;
        }
        const bool trainsHelp = topTrains < UserData::Instance()->GetNowUserData().RunTrainNum();
        const int onSale = ShopRules::LevelOnSale(yard.HighestTrain());
        for (int level = std::max(1, onSale - 2); trainsHelp && level <= onSale; ++level) {
            const TrainManager::TrainData* data = yard.GetTrainData(level);
            if (data == nullptr) {
                continue;
            }
            const double price =
                ShopRules::TrainPrice(data->mPrice, shop_train_data::LoadCount(level), shop.TicketEffect());
            offers.push_back({Offer::eKind::TRAIN, level, price, price / (perUnit * std::pow(2.0, level - 1))});
        }
        // The next ticket pays back through cheaper trains: most of the income goes into trains.
        const int ticket = static_cast<int>(wallet.DisCount());
        if (const ShopManager::ItemData* next = shop.FindItemData(ticket + 1); next != nullptr && ticket < 10) {
            const double now = ticket == 0 ? 1.0 : shop.GetItemData(ticket).mEffect;
            const double saving = 1.0 - next->mEffect / now;
            offers.push_back({Offer::eKind::TICKET, next->mID, static_cast<double>(next->mPrice),
                              static_cast<double>(next->mPrice) / std::max(1e-9, income * saving)});
        }
        // The next rail multiplies the income.
        const int rail = static_cast<int>(wallet.RailState());
        const int nextRail = rail == 0 ? 11 : rail + 1;
        if (const ShopManager::ItemData* next = shop.FindItemData(nextRail); next != nullptr && nextRail <= 20) {
            const double factor = wallet.PaymentFactor();
            const double now = rail == 0 ? 0.0 : shop.GetItemData(rail).mEffect;
            const double gain = (factor - now + next->mEffect) / factor - 1.0;
            offers.push_back({Offer::eKind::RAIL, next->mID, static_cast<double>(next->mPrice),
                              static_cast<double>(next->mPrice) / std::max(1e-9, income * gain)});
        }
        return offers;
    }

    /// Buys what pays back soonest; saves up for it when that takes a few minutes at most, else buys
    /// the best offer the coins cover. Trains need a free slot (one is kept for the next box).
    bool Shop() {
        const double coin = static_cast<double>(UserData::Instance()->Coin());
        const double income = std::max(1.0, Income());
        const bool room = FreeSlots() >= 2;
        std::vector<Offer> offers = Offers();
        std::sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) { return a.mPayback < b.mPayback; });
        for (const Offer& offer : offers) {
            const bool train = offer.mKind == Offer::eKind::TRAIN;
            if (train && !room) {
                continue;
            }
            // Trains sell at a price up to the coins, items only below them.
            const bool affordable = train ? offer.mPrice <= coin : offer.mPrice < coin;
            if (affordable) {
                return Buy(offer);
            }
            if ((offer.mPrice - coin) / income <= cMaxSavingSeconds) {
                return false; // worth waiting for
            }
        }
        return false;
    }

    /// What shows that a purchase went through: the level's purchase count, or the item in force.
    int Owned(const Offer& offer) const {
        const GameManager& wallet = *GameManager::Instance();
        switch (offer.mKind) {
        case Offer::eKind::TRAIN:
            return shop_train_data::LoadCount(offer.mId);
        case Offer::eKind::TICKET:
            return static_cast<int>(wallet.DisCount());
        case Offer::eKind::RAIL:
            return static_cast<int>(wallet.RailState());
        }
        return 0;
    }

    bool Buy(const Offer& offer) {
        const int before = Owned(offer);
        const double incomeBefore = LapIncome();
        const TrainManager& yard = *TrainManager::Instance();
        const std::string id = std::to_string(offer.mId);
        switch (offer.mKind) {
        case Offer::eKind::TRAIN:
            if (offer.mId == ShopRules::LevelOnSale(yard.HighestTrain())) {
                Act("press HomeTrainBuy\nframes 2\n");
            } else {
                Act("press ShopOpen\nframes 20\nshow BuyTrain" + id + "\npress BuyTrain" + id +
                    "\nframes 3\npress ShopExit\nframes 20\n");
            }
            break;
        case Offer::eKind::TICKET:
        case Offer::eKind::RAIL:
            Act("press ShopOpen\nframes 20\npress TabOther\nframes 10\nshow BuyOther" + id + "\npress BuyOther" + id +
                "\nframes 20\n");
            break;
        }
        if (Owned(offer) == before) {
            Wait(mOptions.mThinkFrames);
            return true; // refused (a window in the way): looked at again next time
        }
        const double spent = static_cast<double>(ShopRules::WholeCoins(offer.mPrice));
        switch (offer.mKind) {
        case Offer::eKind::TRAIN:
            ++mTrainsBought;
            mSpentTrains += spent;
            mSessionPurchase = true;
            break;
        case Offer::eKind::TICKET:
            mSpentTickets += spent;
            mSessionNews = true;
            break;
        case Offer::eKind::RAIL:
            mSpentRails += spent;
            mSessionNews = true;
            break;
        }
        // A purchase is news when the income a lap rises because of it: a rail at once, a train once it
        // runs or its merges make a running train better, within a few seconds. A train that only
        // stands in the yard, and a ticket (cheaper trains, no income), are news only through the
        // level or rank they bring.
        if (offer.mKind != Offer::eKind::TICKET) {
            mRaiseFrom = incomeBefore;
            mRaiseUntil = PlaySeconds() + cRaiseSeconds;
            CheckRaise();
        }
        mResult.mPurchases.push_back({PlaySeconds(), WallSeconds(), static_cast<int>(offer.mKind), offer.mId, spent});
        if (!mResult.mFirstPurchase) {
            mResult.mFirstPurchase = Moment{PlaySeconds(), WallSeconds()};
        }
        return true;
    }

    /// Double speed for a video, when none is left; a player who watches some videos does it now
    /// and then (one offer every five minutes of play, taken with the video share).
    bool Boost() {
        const SpeedUpManager* speed = SpeedUpManager::Instance();
        if (speed == nullptr || speed->mRemainder > 0.0f || PlaySeconds() < mNextBoostOffer) {
            return false;
        }
        mNextBoostOffer = PlaySeconds() + 300.0;
        if (!Chance(mOptions.mVideoShare)) {
            return false;
        }
        Act("press SpeedUpOpen\nframes 20\n");
        return true;
    }

    // Recording -----------------------------------------------------------------------------------

    /// Something the player sees as progress happened: the stretch without one ends.
    void Event() {
        if (mComplete) {
            return; // the whole game is reached: what follows is no stretch between milestones
        }
        CloseStretch(PlaySeconds());
        mResult.mNewsGaps.push_back(PlaySeconds() - mStretchStart);
        mComplete = mResult.mLevelReached.count(TrainManager::cMaxLevel) > 0 &&
                    mResult.mRankReached.count(UserData::cTopRank) > 0;
        mStretchStart = PlaySeconds();
    }

    /// A purchase waiting to show in the income: news the moment it does.
    void CheckRaise() {
        if (mRaiseUntil < 0.0) {
            return;
        }
        if (LapIncome() > mRaiseFrom) {
            mRaiseUntil = -1.0;
            ++mResult.mRaisingPurchases;
            Event();
        } else if (PlaySeconds() > mRaiseUntil) {
            mRaiseUntil = -1.0;
        }
    }

    void CloseStretch(double at) {
        if (at - mStretchStart > mResult.mLongestWallSeconds) {
            mResult.mLongestWallSeconds = at - mStretchStart;
            mResult.mLongestWallStart = mStretchStart;
        }
    }

    void Observe() {
        const Moment now{PlaySeconds(), WallSeconds()};
        const int highest = TrainManager::Instance()->HighestTrain();
        for (int level = 1; level <= highest; ++level) {
            if (mResult.mLevelReached.emplace(level, now).second && level > 1) {
                mSessionNews = true;
                Event();
            }
        }
        const int rank = UserData::Instance()->Rank();
        for (int r = 1; r <= rank; ++r) {
            if (mResult.mRankReached.emplace(r, now).second && r > 1) {
                mSessionNews = true;
                Event();
            }
        }
        CheckRaise();
        if (!mResult.mFirstMerge && !TrainManager::Instance()->Merges().empty()) {
            mResult.mFirstMerge = now;
        }
        AccountIncome();
        if (PlaySeconds() >= mNextSample) {
            TakeSample();
            mNextSample = PlaySeconds() + mOptions.mSampleSeconds;
        }
    }

    /// Adds the frames since the last look to the stage's income figures: what the running trains
    /// earn, the part the specials earn and the part the drone's x1.5 adds.
    void AccountIncome() {
        const int frames = mEngine->FrameCount() - mAccountedFrame;
        mAccountedFrame = mEngine->FrameCount();
        if (frames <= 0) {
            return;
        }
        const TrainManager& yard = *TrainManager::Instance();
        double all = 0.0;
        double special = 0.0;
        for (int slot = 0; slot < yard.SlotCount(); ++slot) {
            const Train* train = yard.TrainAt(slot);
            if (train != nullptr && train->State() == eTrainState::RUN) {
                const double profit = train->GetProfitAverage();
                all += profit;
                special += train->ID() >= TrainManager::cSpecialID ? profit : 0.0;
            }
        }
        const GameManager& wallet = *GameManager::Instance();
        const double factor = wallet.PaymentFactor();
        bool drone = false;
        for (const BuffProfit* buff : wallet.Buffs()) {
            drone |= buff != nullptr && buff->BuffKind() == BuffProfit::eBuffKind::BONUS;
        }
        const double paid = all * factor * (yard.IsBoost() ? 2.0 : 1.0);
        const double seconds = frames * cFrameSeconds;
        StageShares& stage = mResult.mStages[StageOf(yard.HighestTrain())];
        stage.mPlaySeconds += seconds;
        stage.mIncome += all * seconds;
        stage.mSpecialIncome += special * seconds;
        stage.mPaidIncome += paid * seconds;
        stage.mBoostIncome += drone ? paid * 1.5 / factor * seconds : 0.0;
    }

    void TakeSample() {
        const UserData& user = *UserData::Instance();
        GameManager& wallet = *GameManager::Instance();
        Sample sample;
        sample.mPlaySeconds = PlaySeconds();
        sample.mWallSeconds = WallSeconds();
        sample.mRank = user.Rank();
        sample.mHighest = TrainManager::Instance()->HighestTrain();
        sample.mCoin = user.Coin();
        sample.mExp = user.Exp();
        sample.mIncome = static_cast<std::uint64_t>(Income());
        sample.mTotalProfit = user.TotalProfit();
        sample.mTrainsBought = mTrainsBought;
        sample.mTickets = static_cast<int>(wallet.DisCount());
        sample.mRails = wallet.RailState() == eRailState::NONE ? 0 : static_cast<int>(wallet.RailState()) - 10;
        sample.mSpentTrains = mSpentTrains;
        sample.mSpentTickets = mSpentTickets;
        sample.mSpentRails = mSpentRails;
        sample.mVideos = mVideos;
        mResult.mSamples.push_back(sample);
    }

    Options mOptions;
    std::mt19937 mChoices; ///< the player's own choices (which videos to watch)
    std::unique_ptr<engine::HeadlessPlatform> mPlatform;
    std::unique_ptr<engine::Engine> mEngine;
    std::unique_ptr<engine::ScriptRunner> mRunner;
    std::ostringstream mDiscard;
    engine::Log::Sink mPreviousSink;
    Result mResult;
    double mAwaySeconds = 0.0;
    double mSessionStart = 0.0;
    double mNextSample = 0.0;
    double mNextBoostOffer = 0.0;
    double mStretchStart = 0.0;
    double mRaiseFrom = 0.0;   ///< the income a lap before the last purchase that may raise it
    double mRaiseUntil = -1.0; ///< until when that purchase may still show in it; below 0: none waits
    int mTrainsBought = 0;
    int mTrashed = 0;
    bool mComplete = false; ///< level 28 and rank 29 both reached
    bool mCompleteAtSessionStart = false;
    bool mSessionNews = false;     ///< the session so far brought a new level, rank, ticket or rail
    bool mSessionPurchase = false; ///< the session so far bought a train
    int mAccountedFrame = 0;
    int mVideos = 0;
    double mSpentTrains = 0.0;
    double mSpentTickets = 0.0;
    double mSpentRails = 0.0;
};

} // namespace

namespace {
nlohmann::json MomentJson(const Moment& m) { return {m.mPlaySeconds, m.mWallSeconds}; }
Moment MomentFrom(const nlohmann::json& j) { return {j.at(0).get<double>(), j.at(1).get<double>()}; }
nlohmann::json MomentsJson(const std::map<int, Moment>& moments) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [step, m] : moments) {
        out.push_back({step, m.mPlaySeconds, m.mWallSeconds});
    }
    return out;
}
std::map<int, Moment> MomentsFrom(const nlohmann::json& j) {
    std::map<int, Moment> out;
    for (const auto& row : j) {
        out[row.at(0).get<int>()] = {row.at(1).get<double>(), row.at(2).get<double>()};
    }
    return out;
}
} // namespace

std::string ToJson(const Result& r) {
    nlohmann::json j;
    j["seed"] = r.mSeed;
    nlohmann::json samples = nlohmann::json::array();
    for (const Sample& s : r.mSamples) {
        samples.push_back({s.mPlaySeconds, s.mWallSeconds, s.mRank, s.mHighest, s.mCoin, s.mExp, s.mIncome,
                           s.mTotalProfit, s.mTrainsBought, s.mTickets, s.mRails, s.mSpentTrains, s.mSpentTickets,
                           s.mSpentRails, s.mVideos});
    }
    j["samples"] = std::move(samples);
    j["levels"] = MomentsJson(r.mLevelReached);
    j["ranks"] = MomentsJson(r.mRankReached);
    nlohmann::json purchases = nlohmann::json::array();
    for (const Purchase& p : r.mPurchases) {
        purchases.push_back({p.mPlaySeconds, p.mWallSeconds, p.mKind, p.mId, p.mPrice});
    }
    j["purchases"] = std::move(purchases);
    j["first_merge"] = r.mFirstMerge ? MomentJson(*r.mFirstMerge) : nlohmann::json();
    j["first_purchase"] = r.mFirstPurchase ? MomentJson(*r.mFirstPurchase) : nlohmann::json();
    j["longest"] = {r.mLongestWallSeconds, r.mLongestWallStart};
    j["play_s"] = r.mPlaySeconds;
    j["frames"] = r.mFrames;
    j["news_gaps"] = r.mNewsGaps;
    j["raising_purchases"] = r.mRaisingPurchases;
    j["complete"] = r.mComplete;
    j["sessions"] = {r.mSessions, r.mQuietSessions, r.mSessionsWithoutPurchase};
    nlohmann::json stages = nlohmann::json::array();
    for (const StageShares& s : r.mStages) {
        stages.push_back({s.mPlaySeconds, s.mIncome, s.mSpecialIncome, s.mBoostIncome, s.mPaidIncome, s.mBoxUnits,
                          s.mDroneBoxUnits});
    }
    j["stages"] = std::move(stages);
    return j.dump();
}

std::optional<Result> FromJson(const std::string& line) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        return std::nullopt;
    }
    try {
        Result r;
        r.mSeed = j.at("seed").get<std::uint32_t>();
        for (const auto& s : j.at("samples")) {
            Sample sample;
            sample.mPlaySeconds = s.at(0).get<double>();
            sample.mWallSeconds = s.at(1).get<double>();
            sample.mRank = s.at(2).get<int>();
            sample.mHighest = s.at(3).get<int>();
            sample.mCoin = s.at(4).get<std::uint64_t>();
            sample.mExp = s.at(5).get<std::uint64_t>();
            sample.mIncome = s.at(6).get<std::uint64_t>();
            sample.mTotalProfit = s.at(7).get<std::uint64_t>();
            sample.mTrainsBought = s.at(8).get<int>();
            sample.mTickets = s.at(9).get<int>();
            sample.mRails = s.at(10).get<int>();
            sample.mSpentTrains = s.at(11).get<double>();
            sample.mSpentTickets = s.at(12).get<double>();
            sample.mSpentRails = s.at(13).get<double>();
            sample.mVideos = s.at(14).get<int>();
            r.mSamples.push_back(sample);
        }
        r.mLevelReached = MomentsFrom(j.at("levels"));
        r.mRankReached = MomentsFrom(j.at("ranks"));
        for (const auto& p : j.at("purchases")) {
            r.mPurchases.push_back({p.at(0).get<double>(), p.at(1).get<double>(), p.at(2).get<int>(),
                                    p.at(3).get<int>(), p.at(4).get<double>()});
        }
        if (!j.at("first_merge").is_null()) {
            r.mFirstMerge = MomentFrom(j.at("first_merge"));
        }
        if (!j.at("first_purchase").is_null()) {
            r.mFirstPurchase = MomentFrom(j.at("first_purchase"));
        }
        r.mLongestWallSeconds = j.at("longest").at(0).get<double>();
        r.mLongestWallStart = j.at("longest").at(1).get<double>();
        r.mPlaySeconds = j.at("play_s").get<double>();
        r.mFrames = j.at("frames").get<int>();
        r.mNewsGaps = j.at("news_gaps").get<std::vector<double>>();
        r.mRaisingPurchases = j.at("raising_purchases").get<int>();
        r.mComplete = j.at("complete").get<bool>();
        r.mSessions = j.at("sessions").at(0).get<int>();
        r.mQuietSessions = j.at("sessions").at(1).get<int>();
        r.mSessionsWithoutPurchase = j.at("sessions").at(2).get<int>();
        const auto& stages = j.at("stages");
        for (int i = 0; i < cStages && i < static_cast<int>(stages.size()); ++i) {
            const auto& s = stages.at(static_cast<std::size_t>(i));
            r.mStages[i] = {s.at(0).get<double>(), s.at(1).get<double>(), s.at(2).get<double>(), s.at(3).get<double>(),
                            s.at(4).get<double>(), s.at(5).get<double>(), s.at(6).get<double>()};
        }
        return r;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

Result Run(const Options& options, const std::function<void(double)>& progress) {
    Player player(options);
    return player.Play(progress);
}

} // namespace sim
