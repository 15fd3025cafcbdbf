/*
 * Plugs the shop into the engine in one call: the templates are registered first, then the
 * windows, and last the hooks through which the first steps, the wallet and the train
 * announcements reach the shop. None of the callbacks captures a shop object. Those that need the
 * ShopManager or the home buy button look it up when they run, so Register can be called before
 * either exists.
 */
#include "shop/ShopModule.h"

#include "economy/CoreEvents.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "shop/HomeTrainBuy.h"
#include "shop/MedalExchange.h"
#include "shop/ShopAssets.h"
#include "shop/ShopController.h"
#include "shop/ShopManager.h"
#include "shop/ShopTemplates.h"
#include "shop/buyother.h"
#include "shop/shop_train_data.h"
#include "tutorial/FirstSteps.h"
#include "windows/SceneManagers.h"
#include "windows/WindowRegistry.h"

#include <string>

void ShopModule::Register(engine::Engine& engine) {
    RegisterShopTemplates(engine.Templates());

    WindowRegistry& windows = WindowRegistry::Of(engine);
    windows.Add({.mName = SceneManagers::cShopWindow,
                 .mTemplate = ShopAssets::cShopTemplate,
                 .mState = SceneState::Shop,
                 .mStateAfter = SceneState::Main,
                 .mPausesYard = true,
                 .mOpenSound = ShopAssets::cOpenSound,
                 .mCloseSound = ShopAssets::cCloseSound,
                 // An item bought in the shop is shown once the shop has gone.
                 .mAfterClose = [] {
                     // CutIn opens a window only when an item is pending, so leaving the shop with
                     // nothing pending shows no second window.
                     if (ShopManager* shop = ShopManager::Instance()) {
                         shop->CutIn();
                     }
                 }});
    windows.Add({.mName = SceneManagers::cBuyotherWindow,
                 .mTemplate = ShopAssets::cBuyotherTemplate,
                 .mState = SceneState::ButOther,
                 .mStateAfter = SceneState::Shop, // back to the shop, which is still open
                 .mPausesYard = true,
                 .mOpenSound = ShopAssets::cReceivedSound,
                 .mCloseSound = ShopAssets::cCloseSound,
                 .mAccepts =
                     [](const WindowArgs& args) {
                         const ShopManager* shop = ShopManager::Instance();
                         // mFirst carries the item identifier. An unknown one is refused here with
                         // a log entry, because the set-up below dereferences the found row
                         // without a test of its own.
                         if (shop == nullptr || shop->FindItemData(static_cast<std::int32_t>(args.mFirst)) == nullptr) {
                             engine::Log::Error("no shop item " + std::to_string(args.mFirst) + " to show");
                             return false;
                         }
                         return true;
                     },
                 .mSetUp =
                     [](engine::SceneObject& window, const WindowArgs& args) {
                         if (auto* received = window.GetComponent<buyother>()) {
                             received->Show(
                                 *ShopManager::Instance()->FindItemData(static_cast<std::int32_t>(args.mFirst)));
                         }
                     }});
    // Made the first time, then hidden and shown again with its selection, over the window that
    // opened it.
    windows.Add({.mName = SceneManagers::cMedalExchangeWindow,
                 .mTemplate = ShopAssets::cMedalExchangeTemplate,
                 .mSingle = true,
                 .mDeveloperOnly = true,
                 .mReopen = [](engine::SceneObject& window) {
                     if (auto* panel = window.GetComponent<MedalExchange>()) {
                         // The window is kept after its first use, so other windows may have been
                         // made since. Moving it behind its siblings in the list brings it to the
                         // front again.
                         window.Transform().SetAsLastSibling();
                         panel->Open();
                     }
                 }});
    windows.mTrainAnnounced.Connect([](std::int32_t id) {
        if (ShopManager* shop = ShopManager::Instance()) {
            shop->guide_new(id);
        }
    });

    // The first steps end with a purchase at the home buy button.
    FirstStepsAnswers& firstSteps = FirstStepsAnswers::Of(engine);
    firstSteps.mBuyButton = HomeTrainBuy::cButtonName;
    firstSteps.mCanBuy = [] {
        // Level 0 means that the button has no train to offer, so it does not count as ready
        // whatever the affordability test says.
        const HomeTrainBuy* home = engine::Engine::Current().FindComponent<HomeTrainBuy>();
        return home != nullptr && home->Level() > 0 && home->IsAffordable();
    };
    firstSteps.mHasBought = [] {
        // Asks the purchase counts and not the button, so one purchase of any level is enough, and
        // the search ends at the first count above 0.
        for (std::int32_t level = 1; level <= TrainManager::cMaxLevel; ++level) {
            if (shop_train_data::LoadCount(level) > 0) {
                return true;
            }
        }
        return false;
    };

    // Null stands both for an unknown identifier and for a scene without a ShopManager; the caller
    // cannot tell the two apart.
    CoreEvents::Of(engine).mFindItem = [](std::int32_t id) -> const ItemData* {
        const ShopManager* shop = ShopManager::Instance();
        return shop != nullptr ? shop->FindItemData(id) : nullptr;
    };
}
