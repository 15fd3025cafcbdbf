#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "yard/TrainManager.h"

#include <cstdint>
#include <optional>

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

/// The main screen's buy button: always offers the highest train level on sale at its current
/// price, which follows every purchase of that level in the shop too.
class HomeTrainBuy : public engine::Component {
public:
    static constexpr const char* cButtonName = "HomeTrainBuy"; ///< its object's name (what `press` takes)
    /// Where the button says the yard is full: above it, over the middle of the screen
    /// (reference units, in the button's frame).
    static constexpr engine::Vec2 cToastPosition{200.0f, 170.0f};

    void SetLayout(engine::Image& image, engine::Label& price, engine::Image& create, engine::Image& button,
                   engine::Button& click);

    /// Buys a shop box of the level on sale when the coins cover the price and a slot is free.
    void HomeBuyTrain();
    /// Writes the level's purchase count and the save file.
    void Save();

    std::int32_t Level() const { return mTrainData != nullptr ? mTrainData->mID : 0; }
    /// The unrounded price; the button shows, compares and charges its whole coins.
    double Result() const { return mResult; }
    /// Whether a tap buys: the price shown is at most the coins and the yard has a free slot.
    bool IsAffordable() const;

protected:
    void OnActivate() override;
    void OnFrame() override;

private:
    void Refresh();

    engine::Ref<engine::Image> mImage;
    engine::Ref<engine::Label> mPrice;
    engine::Ref<engine::Image> mCreate;
    engine::Ref<engine::Image> mButton;
    const TrainManager::TrainData* mTrainData = nullptr;
    double mResult = 0.0;
    std::int32_t mBuyCount = 0;
    std::int32_t mDiscount = 0;
    std::int32_t mTrain = 0;
    // What the price shown was worked out from; it is worked out again when one of them changes.
    std::uint64_t mCountRevision = 0; ///< the save store's revision the count was read at (0: not read)
    std::int32_t mPricedCount = -1;
    std::optional<float> mPricedTicket;
    const TrainManager::TrainData* mPricedTrain = nullptr;
};
