#pragma once

#include "engine/Ref.h"
#include "shop/ShopManager.h"
#include "windows/SceneBase.h"

#include <optional>

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

/// The item-received window: shows the upgrade just bought over the shop, until its button
/// closes it. It pops up like the other windows; the scene manager plays its sound.
class buyother : public SceneBase {
public:
    /// Fills the window with the item; called right after the window is made.
    void Show(const ShopManager::ItemData& data);
    /// The close button: back to the shop.
    void Exit();

    /// Layout references, set by the template.
    void SetLayout(engine::Image& image, engine::Label& description, engine::Button& button, engine::Label& rbn,
                   engine::Label& itemName);

    const std::optional<ShopManager::ItemData>& Item() const { return mItemData; }

protected:
    void OnActivate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    std::optional<ShopManager::ItemData> mItemData;
    engine::Ref<engine::Image> mImage;
    engine::Ref<engine::Label> mDescription;
    engine::Ref<engine::Button> mButton;
    engine::Ref<engine::Label> mRbn;
    engine::Ref<engine::Label> mItemName; ///< the item's name under its picture
};
