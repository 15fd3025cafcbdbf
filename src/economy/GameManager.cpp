#include "economy/GameManager.h"

#include "economy/Amount.h"
#include "economy/BuffProfit.h"
#include "economy/CoreEvents.h"
#include "economy/EconomyAssets.h"
#include "economy/ItemData.h"
#include "economy/SaveNotice.h"
#include "economy/UserData.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "foundation/DateTimeBinary.h"
#include "foundation/GameText.h"
#include "foundation/SaveData.h"
#include "foundation/SaveSections.h"
#include "hud/HudAssets.h"
#include "hud/HudTemplates.h"
#include "hud/SoundManager.h"
#include "hud/UI_CoinInfo.h"
#include "hud/UI_DiaInfo.h"
#include "hud/UI_Info.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

void GameManager::SetBackgroundImage(engine::Image& background) { mBG.Reset(&background); }

void GameManager::SetProfitText(engine::Label& text) { mProfitText.Reset(&text); }

namespace {

/// A float in its short standard text form, "." as the point: 3.5 reads "3.5", 2 reads "2".
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

// Start-up and the frame ----------------------------------------------------------------------

void GameManager::OnFirstFrame() {
    // Runs after the yard's first frame, so the trains restored on the track are there to pay.
    GetEngine().SetTargetFrameRate(60);
    SoundManager::Instance()->PlayBGM();
    mBuffList.clear();
    Load();
    // A game saved before the tutorial existed has had its second automatic box: its rare
    // lesson can never come, and with it the drone would never come either. Such a game counts
    // as having finished the tutorial.
    CoreEvents& events = CoreEvents::Of(GetEngine());
    if (mAutoBoxCount >= 2 && !events.TutorialFinished()) {
        engine::Log::Info("旧セーブ: チュートリアル済みとみなす");
        if (events.mFinishTutorial) {
            events.mFinishTutorial();
        }
    }
    // Show the saved medal balance from the start, not only after the next change.
    if (UI_DiaInfo* medals = UI_DiaInfo::Instance()) {
        medals->SetDiaValue(UserData::Instance()->Medal());
    }
    AddOfflineProfit();
    // A damaged save that had to be replaced by its backup (or by a new game) is said once.
    if (const auto notice = SaveData::TakeLoadNotice()) {
        SaveNotice::ShowLoadReport(GetEngine(), *notice);
    }
}

void GameManager::OnFrame() {
    engine::Engine& engine = GetEngine();
    if (!mBuffList.empty() && engine.FrameCount() % 3 == 0) {
        // A sparkle drifts up the screen while a buff is active.
        const engine::Vec2 at{engine.GetRandom().Range(-500.0f, 500.0f), cBuffSparkleY};
        if (engine::SceneObject* sparkle =
                engine.Instantiate(HudAssets::cBuffSparkleTemplate, &TrainManager::Instance()->TrainRoot(), at)) {
            engine::RectTransform& t = sparkle->Transform();
            // Turned about the vertical axis: seen edge-on, it narrows.
            const float turn = engine.GetRandom().Range(-40.0f, 40.0f) * 3.14159265f / 180.0f;
            const engine::Vec3 scale = t.LocalScale();
            t.SetLocalScale(engine::Vec3{scale.x * std::cos(turn), scale.y, scale.z});
            engine.Destroy(*sparkle, 1.8f);
        }
    }
    if (UI_CoinInfo* hud = UI_CoinInfo::Instance()) {
        hud->SetAverage(GetProfitAverage());
    }
    if (engine.FrameCount() % cAutoBoxPeriod == 0) {
        GrantAutomaticBox();
    }
}

void GameManager::GrantAutomaticBox() {
    TrainManager* yard = TrainManager::Instance();
    ++mAutoBoxCount;
    if (mAutoBoxCount == 2) {
        // The second automatic box (the third box of a new game) always holds a rare train.
        engine::SceneObject* box = yard->CreateTrain(1, true, eTrainState::BOX);
        Train* rare = box != nullptr ? box->GetComponent<Train>() : nullptr;
        if (rare == nullptr) {
            --mAutoBoxCount; // no free slot: try the rare box again next time
        } else {
            engine::Log::Info("3回目強制レア");
            CoreEvents::Of(GetEngine()).mRareTrainArrived.Emit(*rare); // the navigator points the rare train out
        }
        return;
    }
    const TrainBoxInfo& box = UserData::Instance()->GetBoxData(yard->HighestTrain());
    yard->CreateTrain(box.mNormalID, eTrainState::BOX); // a full yard simply misses this box
}

void GameManager::OnAppPause(bool paused) {
    if (paused) {
        if (!Save()) {
            SaveNotice::ShowSaveFailed(GetEngine());
        }
    } else if (mLoaded) {
        AddOfflineProfit();
    }
}

void GameManager::OnTimeSkipped(double seconds) {
    // A debugger or a machine too busy held the program: what it did not play is paid as time
    // away from the moment it stopped, as a return from the background pays, and not played in
    // a burst. The span comes from the engine's steady clock, so a clock wound on meanwhile
    // earns nothing here.
    if (!mLoaded) {
        return;
    }
    const std::chrono::duration<double> away(seconds);
    mLoginTime = GetEngine().Clock().Now();
    mLogoutTime = mLoginTime - std::chrono::duration_cast<engine::WallClock::TimePoint::duration>(away);
    SeeTheTime();
    mLastOfflineProfit = OfflineIncomeFor(away);
    CoreEvents::Of(GetEngine()).mOfflineIncome.Emit(mLastOfflineProfit);
}

void GameManager::OnAppQuit() {
    if (Save()) {
        return;
    }
    // The game is closing: no notice on screen would be seen, so the system tells the player.
    engine::Engine& engine = GetEngine();
    engine.GetPlatform().ShowAlert(GameText("save.alert_title"), GameText("save.failed"));
    engine.ReportExitFailure("the game could not be saved: " + SaveData::LastError());
}

// Wallet --------------------------------------------------------------------------------------

double GameManager::PaymentFactor() const {
    double sum = 0.0;
    for (const auto& buff : mBuffList) {
        if (buff) {
            sum += buff->GetBuffValue();
        }
    }
    sum += RailEffect();
    return sum > 0.0 ? sum : 1.0;
}

double GameManager::RailEffect() const {
    if (mRailState == eRailState::NONE) {
        return 0.0;
    }
    // The rail in force is a row of the shop catalogue; a level that names no rail (a damaged
    // save) adds nothing rather than stopping every payment.
    const ItemData* rail = CoreEvents::Of(GetEngine()).FindItem(static_cast<std::int32_t>(mRailState));
    return rail != nullptr && rail->mType == ItemData::cRailType ? static_cast<double>(rail->mEffect) : 0.0;
}

float GameManager::GetProfitBuff() {
    float sum = 0.0f;
    for (std::size_t i = 0; i < mBuffList.size();) {
        BuffProfit* buff = mBuffList[i].Get();
        if (buff == nullptr) {
            mBuffList.erase(mBuffList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float factor = buff->GetBuffValue();
        if (buff->MainLoop()) {
            GetEngine().Destroy(*buff);
            mBuffList.erase(mBuffList.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
        sum += factor; // a buff still counts in the tick in which it runs out
    }
    sum += static_cast<float>(RailEffect());
    if (engine::Label* badge = mProfitText.Get()) {
        if (engine::RectTransform* holder = badge->Transform().Parent()) {
            holder->Object().SetActive(sum != 0.0f);
        }
        if (sum != 0.0f) {
            badge->mText = "X" + FloatText(sum);
        }
    }
    return sum;
}

std::uint64_t GameManager::GetProfitAverage() {
    // The running trains' sum changes only with the yard; the buffs are ticked every frame.
    const TrainManager* yard = TrainManager::Instance();
    if (mRunningIncomeRevision != yard->YardRevision() || mRunningIncomeYard != yard) {
        mRunningIncomeRevision = yard->YardRevision();
        mRunningIncomeYard = yard;
        mRunningIncome = 0;
        for (int slot = 0; slot < yard->SlotCount(); ++slot) {
            const Train* train = yard->TrainAt(slot);
            if (train != nullptr && train->State() == eTrainState::RUN) {
                mRunningIncome = SaturatingAdd(mRunningIncome, TruncateToAmount(train->GetProfitAverage()));
            }
        }
    }
    const float s = static_cast<float>(mRunningIncome);
    const float b = GetProfitBuff();
    const std::uint64_t v = TruncateToAmount(b == 0.0f ? s : s * b);
    // The double-speed boost doubles the trains' laps, and so the income shown.
    return yard->IsBoost() ? SaturatingMul(v, 2) : v;
}

void GameManager::StartBuff(int kind) {
    for (const auto& buff : mBuffList) {
        if (buff && static_cast<int>(buff->BuffKind()) == kind) {
            buff->Init(buff->BuffKind()); // renewed to a full minute
            return;
        }
    }
    BuffProfit& buff = Object().AddComponent<BuffProfit>();
    buff.Init(static_cast<BuffProfit::eBuffKind>(kind));
    mBuffList.emplace_back(buff);
}

void GameManager::SetBuff() { StartBuff(static_cast<int>(BuffProfit::eBuffKind::NORMAL)); }

void GameManager::SetBuffBonus() { StartBuff(static_cast<int>(BuffProfit::eBuffKind::BONUS)); }

std::vector<const BuffProfit*> GameManager::Buffs() const {
    std::vector<const BuffProfit*> live;
    for (const auto& buff : mBuffList) {
        if (buff) {
            live.push_back(buff.Get());
        }
    }
    return live;
}

std::string GameManager::BadgeText() const {
    const engine::Label* badge = mProfitText.Get();
    const engine::RectTransform* holder = badge != nullptr ? badge->Transform().Parent() : nullptr;
    return holder != nullptr && holder->Object().IsActiveSelf() ? badge->mText : std::string();
}

eRailState GameManager::AddRailState() {
    if (mRailState == eRailState::NONE) {
        mRailState = eRailState::ONE;
    } else if (mRailState != eRailState::TEN) {
        mRailState = static_cast<eRailState>(static_cast<std::int32_t>(mRailState) + 1);
    }
    return mRailState;
}

eDisCount GameManager::AddDisCount() {
    if (mDisCount == eDisCount::NONE) {
        mDisCount = eDisCount::ONE;
    } else if (mDisCount != eDisCount::TEN) {
        mDisCount = static_cast<eDisCount>(static_cast<std::int32_t>(mDisCount) + 1);
    }
    return mDisCount;
}

void GameManager::SetCoin(std::int32_t coin) {
    mCoin = coin;
    if (UI_Info* display = UI_Info::Instance()) {
        display->SetCoinInfo(coin);
    }
}

std::uint64_t GameManager::AddCoin(std::uint64_t value) {
    const std::uint64_t paid = TruncateToAmount(static_cast<double>(value) * PaymentFactor());
    UserData* user = UserData::Instance();
    user->SetCoin(SaturatingAdd(user->Coin(), paid));
    user->AddTotalProfit(paid);
    if (UI_CoinInfo* hud = UI_CoinInfo::Instance()) {
        hud->SetCoinInfo(user->Coin());
    }
    return paid;
}

std::uint64_t GameManager::SubCoin(std::uint64_t value) {
    UserData* user = UserData::Instance();
    // Callers check the balance first; should one not, the balance stops at 0 rather than wrapping.
    user->SetCoin(user->Coin() >= value ? user->Coin() - value : 0);
    if (UI_CoinInfo* hud = UI_CoinInfo::Instance()) {
        hud->SetCoinInfo(user->Coin());
    }
    return 0;
}

std::int32_t GameManager::AddMedal(std::int32_t value) {
    UserData* user = UserData::Instance();
    user->SetMedal(user->Medal() + value);
    if (UI_DiaInfo* hud = UI_DiaInfo::Instance()) {
        hud->SetDiaValue(user->Medal());
    }
    return user->Medal();
}

std::int32_t GameManager::SubMedal(std::int32_t value) {
    if (value < 0) {
        UserData* user = UserData::Instance();
        user->SetMedal(user->Medal() + value);
        if (UI_DiaInfo* hud = UI_DiaInfo::Instance()) {
            hud->SetDiaValue(user->Medal()); // the display follows every change of the balance
        }
    }
    return 0;
}

// Coordination --------------------------------------------------------------------------------

void GameManager::ChangeActive(bool active) {
    TrainManager::Instance()->ChangeActive(active);
    CoreEvents::Of(GetEngine()).mPauseChanged.Emit(active); // the drone answers touches or not
}

void GameManager::SetBG(std::int32_t trainID) {
    const char* const* stages = EconomyAssets::cBackgrounds;
    SetBG(trainID >= 22 ? stages[3] : trainID >= 15 ? stages[2] : trainID >= 8 ? stages[1] : stages[0]);
}

void GameManager::SetBG(const std::string& filename) {
    mBGFile = filename;
    if (engine::Image* background = mBG.Get()) {
        background->SetSprite(GetEngine().GetResources().LoadSprite(EconomyAssets::cBackgroundFolder + filename));
    }
}

std::string GameManager::NeverSavedMarker() {
    const auto marker = engine::WallClock::ParseLocal("2000-01-01T16:32:00");
    return std::to_string(DateTimeBinary::EncodeLocal(*marker));
}

std::uint64_t GameManager::OfflineAmount(std::chrono::duration<double> away, std::uint64_t lapIncome) {
    const double minutes = away.count() / 60.0;
    const std::uint64_t wholeMinutes = TruncateToAmount(minutes);
    return SaturatingMul(wholeMinutes, lapIncome) / 2;
}

std::uint64_t GameManager::OfflineIncomeFor(std::chrono::duration<double> away) {
    mLoginSpan = away;
    std::uint64_t lapIncome = 0;
    const TrainManager* yard = TrainManager::Instance();
    for (int slot = 0; slot < yard->SlotCount(); ++slot) {
        const Train* train = yard->TrainAt(slot);
        if (train != nullptr && train->State() == eTrainState::RUN) {
            lapIncome = SaturatingAdd(lapIncome, train->Profit());
        }
    }
    const std::uint64_t amount = OfflineAmount(mLoginSpan, lapIncome);
    engine::Log::Info("ログアウト収益 = " + std::to_string(amount));
    return amount;
}

void GameManager::AddOfflineProfit() {
    mLastOfflineProfit = 0;
    if (const std::optional<std::chrono::duration<double>> away = TimeAway()) {
        mLastOfflineProfit = OfflineIncomeFor(*away);
    }
    // The offline income window offers it (with what it still held at the last save) and pays
    // it when it closes, so the payment factor of that moment applies.
    CoreEvents::Of(GetEngine()).mOfflineIncome.Emit(mLastOfflineProfit);
}

std::optional<engine::WallClock::TimePoint> GameManager::SavedTime(const char* key) {
    if (!SaveData::ContainsKey(key)) {
        return std::nullopt;
    }
    const std::string saved = SaveData::GetString(key);
    std::int64_t binary = 0;
    const auto [end, error] = std::from_chars(saved.data(), saved.data() + saved.size(), binary);
    const auto time =
        error == std::errc() && end == saved.data() + saved.size() ? DateTimeBinary::Decode(binary) : std::nullopt;
    if (!time || !engine::WallClock::InRange(*time)) {
        engine::Log::Error(std::string("saved ") + key + " \"" + saved + "\" is not a time; it is left out");
        return std::nullopt;
    }
    return time;
}

std::optional<engine::WallClock::TimePoint> GameManager::LastSaveTime() const {
    if (mSaveTime) {
        return mSaveTime;
    }
    // A game saved by an older version has its time only in the preferences.
    const std::string marker = NeverSavedMarker();
    const std::string saved = GetEngine().Preferences().GetString(cLogoutKey, marker);
    if (saved == marker) {
        return std::nullopt; // never saved: a new installation
    }
    std::int64_t binary = 0;
    const auto [end, error] = std::from_chars(saved.data(), saved.data() + saved.size(), binary);
    const auto logout =
        error == std::errc() && end == saved.data() + saved.size() ? DateTimeBinary::Decode(binary) : std::nullopt;
    if (!logout) {
        engine::Log::Error("unreadable time of the last save: " + saved);
    }
    return logout;
}

void GameManager::SeeTheTime() {
    const engine::WallClock::TimePoint now = GetEngine().Clock().Now();
    if (!mLatestTime || now > *mLatestTime) {
        mLatestTime = now;
    }
}

std::optional<std::chrono::duration<double>> GameManager::TimeAway() {
    const std::optional<engine::WallClock::TimePoint> logout = LastSaveTime();
    if (!logout) {
        return std::nullopt;
    }
    const engine::WallClock::TimePoint now = GetEngine().Clock().Now();
    const auto shown = [](engine::WallClock::TimePoint time) { return engine::WallClock::FormatLocal(time); };
    std::optional<std::chrono::duration<double>> away;
    // Time is paid once: from the latest moment the game has already seen, so that a clock set
    // back and forward again earns nothing twice.
    const engine::WallClock::TimePoint from = mLatestTime && *mLatestTime > *logout ? *mLatestTime : *logout;
    if (*logout > now) {
        engine::Log::Info("the last save (" + shown(*logout) + ") is dated after now (" + shown(now) +
                          "); no offline income");
    } else if (now < from) {
        engine::Log::Info("the clock (" + shown(now) + ") is behind the latest time this game has seen (" +
                          shown(from) + "); no offline income");
    } else if (mFirstStart && from < *mFirstStart) {
        engine::Log::Info("the last save (" + shown(from) + ") is dated before this game first started (" +
                          shown(*mFirstStart) + "); no offline income");
    } else {
        mLogoutTime = from;
        mLoginTime = now;
        away = now - from;
    }
    SeeTheTime();
    return away;
}

// Saving --------------------------------------------------------------------------------------

void GameManager::LoadBuffs() {
    const auto kinds = SaveData::GetList<std::int32_t>("buffKind");
    const auto times = SaveData::GetList<std::int32_t>("buffTime").value_or(std::vector<std::int32_t>{});
    if (!kinds) {
        return;
    }
    for (std::size_t i = 0; i < kinds->size(); ++i) {
        const std::int32_t kind = (*kinds)[i];
        const std::string what = "saved buff " + std::to_string(i) + " (kind " + std::to_string(kind) + ")";
        if (kind != static_cast<std::int32_t>(BuffProfit::eBuffKind::NORMAL) &&
            kind != static_cast<std::int32_t>(BuffProfit::eBuffKind::BONUS)) {
            engine::Log::Error(what + " is of no known kind; it is dropped");
            continue;
        }
        const bool twice = std::any_of(mBuffList.begin(), mBuffList.end(), [kind](const auto& buff) {
            return buff && static_cast<std::int32_t>(buff->BuffKind()) == kind;
        });
        if (twice) {
            engine::Log::Error(what + " is a second buff of its kind; it is dropped");
            continue;
        }
        std::int32_t time = i < times.size() ? times[i] : BuffProfit::cBuffTime;
        if (time <= 0) {
            engine::Log::Error(what + " has no time left (" + std::to_string(time) + "); it is dropped");
            continue;
        }
        if (time > BuffProfit::cBuffTime) {
            engine::Log::Error(what + " has more time than a buff gets (" + std::to_string(time) + "); it is now " +
                               std::to_string(BuffProfit::cBuffTime));
            time = BuffProfit::cBuffTime;
        }
        StartBuff(kind);
        mBuffList.back()->SetBuffTime(time);
    }
}

void GameManager::SaveBuffs() {
    std::vector<std::int32_t> kinds;
    std::vector<std::int32_t> times;
    for (const auto& buff : mBuffList) {
        if (buff) {
            kinds.push_back(static_cast<std::int32_t>(buff->BuffKind()));
            times.push_back(buff->BuffTime());
        }
    }
    SaveData::SetList("buffKind", kinds);
    SaveData::SetList("buffTime", times);
}

void GameManager::Load() {
    LoadBuffs();
    // The upgrades are shop items bought in order: a level past the last one is the last one,
    // one below the first is none bought.
    const std::int32_t rail = SaveData::GetInt("mRailState", 0);
    const std::int32_t railTop = static_cast<std::int32_t>(eRailState::TEN);
    const std::int32_t railFirst = static_cast<std::int32_t>(eRailState::ONE);
    const std::int32_t railKept = rail > railTop ? railTop : rail < railFirst ? 0 : rail;
    if (railKept != rail) {
        engine::Log::Error("saved mRailState " + std::to_string(rail) + " is not a rail level; it is now " +
                           std::to_string(railKept));
    }
    mRailState = static_cast<eRailState>(railKept);
    const std::int32_t discount = SaveData::GetInt("mDisCount", 0);
    const std::int32_t discountKept = std::clamp(discount, 0, static_cast<std::int32_t>(eDisCount::TEN));
    if (discountKept != discount) {
        engine::Log::Error("saved mDisCount " + std::to_string(discount) + " is not a ticket level; it is now " +
                           std::to_string(discountKept));
    }
    mDisCount = static_cast<eDisCount>(discountKept);
    mAutoBoxCount = SaveData::GetInt("mAutoBoxCount", 0);
    if (mAutoBoxCount < 0) {
        engine::Log::Error("saved mAutoBoxCount " + std::to_string(mAutoBoxCount) + " is negative; it is now 0");
        mAutoBoxCount = 0;
    }
    mSaveTime = SavedTime(cSaveTimeKey);
    mLatestTime = SavedTime(cLatestTimeKey);
    mFirstStart = SavedTime(cFirstStartKey);
    if (!mFirstStart) {
        // A new game starts now; an older save began no later than its last save.
        const auto saved = LastSaveTime();
        const engine::WallClock::TimePoint now = GetEngine().Clock().Now();
        mFirstStart = saved && *saved < now ? *saved : now;
    }
    mLoaded = true;
}

bool GameManager::Save() {
    if (!mLoaded) {
        // The game scene has not finished starting: the managers hold their defaults, not the
        // player's game. Writing them would wipe the saved yard.
        engine::Log::Info("not saved: the game has not finished starting");
        return true;
    }
    // Each part of the game settles what the save must not leave half done, then writes its
    // section; the wallet knows none of them.
    const SaveSections& sections = GetEngine().Registry<SaveSections>();
    sections.SettleAll();
    SaveData::Batch batch; // the owners' writes below become one write of the file
    SaveBuffs();
    SaveData::SetInt("mRailState", static_cast<std::int32_t>(mRailState));
    SaveData::SetInt("mDisCount", static_cast<std::int32_t>(mDisCount));
    SaveData::SetInt("mAutoBoxCount", mAutoBoxCount);
    // The time goes into the save itself: the game and the moment it dates are written together.
    const engine::WallClock::TimePoint now = GetEngine().Clock().Now();
    SeeTheTime();
    if (!mFirstStart) {
        mFirstStart = now;
    }
    const auto encoded = [](engine::WallClock::TimePoint time) {
        return std::to_string(DateTimeBinary::EncodeLocal(time));
    };
    SaveData::SetString(cSaveTimeKey, encoded(now));
    SaveData::SetString(cLatestTimeKey, encoded(*mLatestTime));
    SaveData::SetString(cFirstStartKey, encoded(*mFirstStart));
    sections.SaveAll();
    SaveData::Save();
    if (!batch.Finish()) {
        return false; // the store said why; the time of the last good save stays
    }
    mSaveTime = now;
    // The preference copy of the time is for older versions of the game, written only once the
    // save it dates is on disk; this version reads the time from the save.
    engine::PreferenceStore& preferences = GetEngine().Preferences();
    preferences.SetString(cLogoutKey, encoded(now));
    if (!preferences.Flush()) {
        engine::Log::Error("the time of the save could not be written to the preferences as well; the save holds it");
    }
    return true;
}
