#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "yard/TrainManager.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {
class Button;
class Image;
class Label;
class SceneObject;
} // namespace engine

/// One row of the shop's train page: a train level with its current price and buy button, a
/// lock for the levels above the one on sale, and the offer of the train for a rewarded video.
/// The row's first three children are the locked plate, the purchase panel and the video offer.
class shop_train_data : public engine::Component {
public:
    static constexpr const char* cCountKey = "shoptrain"; ///< + level: coin purchases of that level
    static constexpr const char* cFreeKey = "freeflg";
    static constexpr double cOfferMinutes = 15.0;     ///< away this long: the video offer gives way
    static constexpr double cFreeOfferMinutes = 20.0; ///< with freeflg 1: away this long brings it back
    static constexpr const char* cBuyButtonPrefix = "BuyTrain";
    static constexpr const char* cAdButtonPrefix = "BuyTrainAd";

    /// Template references.
    struct Layout {
        engine::Image* mImage = nullptr;
        engine::Image* mLockImage = nullptr;
        engine::Label* mPrice = nullptr;
        engine::Label* mTrainName = nullptr;
        engine::Label* mProfit = nullptr;
        engine::Label* mProfitPlate = nullptr;
        engine::SceneObject* mRenew = nullptr;
        engine::Button* mBtnOn = nullptr;
        engine::Image* mFree = nullptr;
        engine::Button* mBtnFree = nullptr;
    };
    void SetLayout(const Layout& layout);

    /// Fills the row for one train level; called right after the row is made. The row's saved
    /// purchase count is read here, since its key depends on the level.
    void SetData(const TrainManager::TrainData& data);
    /// The buy button: a shop box of the level for the current price, when affordable and a
    /// slot is free.
    void BuyTrain();
    /// A tap on the buy button while the coins fall short: the price shakes and says how many.
    void RefuseTrain();
    /// The video offer: a shop box of the level for watching a video; the price stays.
    void BuyTrainAd();
    void Save();
    void Load();

    /// The key of a level's purchase count.
    static std::string CountKey(std::int32_t level) { return cCountKey + std::to_string(level); }
    /// A stored purchase count; damage (below 0) reads as no purchase.
    static std::int32_t LoadCount(std::int32_t level);

    std::int32_t TargetTrainID() const { return mTargetTrainID; }
    std::uint64_t Price() const { return static_cast<std::uint64_t>(mResult); }
    std::int32_t BuyCount() const { return mBuyCount; }
    bool IsLocked() const { return mTargetTrainID > mJTrain; }
    /// Whether the buy button takes a tap now.
    bool IsBuyable() const;

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void UpdatePrice();
    void VideoOfferRule();
    void ShowChild(int index, bool shown);
    /// Whether the game can show rewarded videos at all.
    static bool VideoOfferAvailable();
    /// Minutes since the game last saved, from the stored leave time; none when never saved.
    std::optional<double> MinutesAway() const;

    const TrainManager::TrainData* mTrainData = nullptr;
    engine::Ref<engine::Image> mImage;
    engine::Ref<engine::Image> mLockImage;
    engine::Ref<engine::Label> mPrice;
    engine::Ref<engine::Label> mTrainName;
    engine::Ref<engine::Label> mProfit;
    engine::Ref<engine::Label> mProfitPlate;
    engine::Ref<engine::SceneObject> mRenew;
    engine::Ref<engine::Button> mBtnOn;
    engine::Ref<engine::Image> mFree;
    engine::Ref<engine::Button> mBtnFree;
    std::int32_t mTargetTrainID = 0;
    std::int32_t mBuyCount = 0;
    std::int32_t mDiscount = 0; ///< discount level read in the last frame
    std::int32_t mTrain = 0;    ///< highest train when the row was filled
    std::int32_t mJTrain = 1;   ///< level on sale
    double mResult = 0.0;       ///< current price in whole coins
    std::uint64_t mTargetTrainProfit = 0;
    std::int32_t mFreeFlg = 0;
};
