#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "shop/ShopManager.h"
#include "shop/ShopRules.h"

#include <cstdint>

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

/// One row of the shop's other-items page: a discount ticket or a rail upgrade, locked, on sale
/// or owned. The two rows on sale (the next ticket, the next rail) keep themselves at the top of
/// the list. The row's first three children are the locked plate, the purchase panel and the
/// owned mark.
class shop_other_data : public engine::Component {
public:
    static constexpr const char* cSoldKey = "shopitem"; ///< + item: 1 once this row sold its item
    static constexpr const char* cBuyButtonPrefix = "BuyOther";

    struct Layout {
        engine::Image* mImage = nullptr;
        engine::Label* mPrice = nullptr;
        engine::Label* mItemName = nullptr;
        engine::Label* mDescription = nullptr;
        engine::Image* mPurchased = nullptr;
        engine::Button* mBtnOn = nullptr;
    };
    void SetLayout(const Layout& layout);

    /// Fills the row for one item; called right after the row is made.
    void SetData(const ShopManager::ItemData& data);
    /// The buy button: the next step of the item's ladder, the item-received window, a fanfare.
    void BuyOther();
    /// A tap on the buy button while the coins fall short: the price shakes and says how many.
    void RefuseOther();
    void Save();
    void Load();

    std::int32_t TargetItemID() const { return mTargetItemID; }
    std::uint64_t Price() const { return mTargetItemPrice; }
    ShopRules::eItemRow Row() const { return mRow; }
    bool IsBuyable() const;

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void ShowChild(int index, bool shown);

    const ShopManager::ItemData* mItemData = nullptr;
    engine::Ref<engine::Image> mImage;
    engine::Ref<engine::Label> mPrice;
    engine::Ref<engine::Label> mItemName;
    engine::Ref<engine::Label> mDescription;
    engine::Ref<engine::Image> mPurchased;
    engine::Ref<engine::Button> mBtnOn;
    std::int32_t mTargetItemID = 0;
    std::int32_t mBuyOther = 0;
    std::int32_t mNowRail = 10; ///< rail level read in the last frame, 10 when none
    std::int32_t mNowDiscount = 0;
    std::uint64_t mTargetItemPrice = 0;
    ShopRules::eItemRow mRow = ShopRules::eItemRow::LOCKED;
};
