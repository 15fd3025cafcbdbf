/*
 * Plays the shop through its buttons in a running game: trains from shop rows and the home button,
 * trains given for videos, and tickets and rails that change prices and income. A purchase runs
 * from the tap through the wallet to the yard or the item window, and tests read its result from
 * several sides: coins, slots, row states, sounds, hint texts and the save file. Counts, prices
 * and the level on sale are shared by the shop and the home button, so a purchase in one must show
 * in the other. Many displays refresh on the next frame, hence the short Frames calls before
 * checks.
 */
#include "economy/EconomyAssets.h"
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/SaveData.h"
#include "foundation/SaveDataBase.h"
#include "hud/Shake.h"
#include "hud/Toast.h"
#include "shop/HomeTrainBuy.h"
#include "shop/ScrollController.h"
#include "shop/ShopManager.h"
#include "shop/ShopRules.h"
#include "shop/ShopUi.h"
#include "shop/buyother.h"
#include "shop/shop_other_data.h"
#include "shop/shop_train_data.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

// Row helpers work only while the shop is open, because rows belong to the shop object, which goes
// when it closes. References to rows must not be kept across a close or a new Boot.
class ShopTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
    }
    UserData& User() { return *UserData::Instance(); }
    GameManager& Wallet() { return *GameManager::Instance(); }
    /// Gives the player exactly `coins` (through the wallet, with no multiplier active).
    void SetCoins(std::uint64_t coins) {
        // Emptying the wallet first makes the result independent of what was there. AddCoin
        // applies the rail's factor, so the check after it fails if a rail is already owned.
        Wallet().SubCoin(User().Coin());
        Wallet().AddCoin(coins);
        ASSERT_EQ(User().Coin(), coins);
    }
    void OpenShop() {
        Play("press ShopOpen\nframes 2");
        ASSERT_NE(Engine().FindObject("shop(Clone)"), nullptr);
    }
    // Collects the rows of one kind from both lists, in list order. With the shop closed the
    // result is empty, not an error.
    template <class Row> std::vector<Row*> Rows() {
        std::vector<Row*> rows;
        engine::SceneObject* shop = Engine().FindObject("shop(Clone)");
        if (shop == nullptr) {
            return rows;
        }
        // The two controllers are different types. Casting both to their common base lets one loop
        // visit them.
        for (auto* list : {static_cast<ShopList*>(shop->GetComponentInChildren<ScrollController>()),
                           static_cast<ShopList*>(shop->GetComponentInChildren<ScrollController2>())}) {
            for (engine::SceneObject* object : list->Rows()) {
                if (Row* row = object->GetComponent<Row>()) {
                    rows.push_back(row);
                }
            }
        }
        return rows;
    }
    // Counts on train rows standing in level order, level 1 first. With the shop closed at()
    // throws.
    shop_train_data& TrainRow(int level) { return *Rows<shop_train_data>().at(static_cast<std::size_t>(level - 1)); }
    // Item rows move when something is bought, so they are found by identifier and not by
    // position. Returns null when no row has it.
    shop_other_data* ItemRow(int id) {
        for (shop_other_data* row : Rows<shop_other_data>()) {
            if (row->TargetItemID() == id) {
                return row;
            }
        }
        return nullptr;
    }
    int Occupied() {
        int count = 0;
        for (int slot = 0; slot < Yard().SlotCount(); ++slot) {
            count += At(slot) != nullptr ? 1 : 0;
        }
        return count;
    }
    /// The save file as it is on disk now.
    SaveDataBase::Map OnDisk() { return SaveDataBase(DataFolder()).Data(); }
    int Count(const std::string& sound) {
        const auto sounds = PlayedSounds();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }
};

TEST_F(ShopTest, OpeningAndClosingTheShopPausesTheYard) {
    OpenShop();
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::Shop);
    EXPECT_FALSE(Yard().IsActive());
    EXPECT_EQ(PlayedSounds().back(), "train_se05");
    EXPECT_EQ(Rows<shop_train_data>().size(), 28u) << "levels 1 to 28; the special trains get no row";
    EXPECT_EQ(Rows<shop_other_data>().size(), 20u);
    // The frame after the press lets the removal of the shop object take effect before it is
    // looked up.
    Play("press ShopExit\nframes 1");
    EXPECT_EQ(Engine().FindObject("shop(Clone)"), nullptr);
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::Main);
    EXPECT_TRUE(Yard().IsActive());
    EXPECT_EQ(PlayedSounds().back(), "train_se06");
}

TEST_F(ShopTest, ATrainRowSellsAtTheGrowingPriceAndSavesAtOnce) {
    SetCoins(30); // exactly the price
    OpenShop();
    // The reference stays good through the purchase: the row updates in place, so count and price
    // below are read from the same object.
    shop_train_data& row = TrainRow(1);
    EXPECT_EQ(row.Price(), 30u);
    EXPECT_TRUE(row.IsBuyable()) << "a price equal to the coins can be bought";
    EXPECT_TRUE(TrainRow(2).IsLocked());
    Play("press BuyTrain1\nframes 1");
    EXPECT_EQ(User().Coin(), 0u);
    EXPECT_EQ(Occupied(), 2);
    // Slot 0 holds the train a new game starts with, so the bought one lands in slot 1, still in
    // its box.
    EXPECT_EQ(At(1)->State(), eTrainState::BOX_SHOP);
    EXPECT_EQ(Count("train_se10"), 1);
    EXPECT_EQ(row.BuyCount(), 1);
    EXPECT_EQ(row.Price(), 35u) << "30 x 1.175 is 35.25, charged as 35";
    EXPECT_FALSE(row.IsBuyable());
    // Read from disk, not from memory: the count and the coins have to be written together. If
    // only one were saved, a restart would give a free train or lose the payment.
    const SaveDataBase::Map disk = OnDisk();
    EXPECT_EQ(disk.at("shoptrain1"), "1");
    EXPECT_EQ(disk.at("mCoin"), "0") << "the coins paid are in the file with the count";

    // The home button offers the same level at the same, raised price.
    const HomeTrainBuy* home = Engine().FindComponent<HomeTrainBuy>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->Level(), 1);
    // The home button keeps the unrounded result, so it goes through WholeCoins to be compared
    // with the price shown in the shop.
    EXPECT_EQ(ShopRules::WholeCoins(home->Result()), 35u);
}

TEST_F(ShopTest, AFullYardChargesNothingInTheShopOrAtHome) {
    // Slot 0 is already taken, so filling starts at slot 1.
    for (int slot = 1; slot < Yard().SlotCount(); ++slot) {
        Yard().CreateTrain(1, eTrainState::STOP);
    }
    ASSERT_EQ(Occupied(), Yard().SlotCount());
    SetCoins(5000);
    Play("press HomeTrainBuy\nframes 1");
    EXPECT_EQ(User().Coin(), 5000u);
    // The purchase count must stay put as well. If it rose on a refusal, the next price would go
    // up for a train that never came.
    EXPECT_EQ(SaveData::GetInt("shoptrain1", 0), 0);
    OpenShop();
    Play("press BuyTrain1\nframes 1");
    EXPECT_EQ(User().Coin(), 5000u);
    EXPECT_EQ(TrainRow(1).BuyCount(), 0);
    EXPECT_EQ(Count("train_se10"), 0);
    // The hint hangs on the row that was tapped, so the text is looked up on that row's object.
    EXPECT_EQ(Toast::Text(TrainRow(1).Object()), "No free slot in the yard");
}

TEST_F(ShopTest, TheHomeButtonBuysTheLevelOnSaleAndFollowsTheCount) {
    // One coin short of the price of 30.
    SetCoins(29);
    Frames(1);
    const HomeTrainBuy& home = *Engine().FindComponent<HomeTrainBuy>();
    EXPECT_FALSE(home.IsAffordable());
    Play("press HomeTrainBuy\nframes 1");
    EXPECT_EQ(User().Coin(), 29u);
    EXPECT_EQ(Occupied(), 1);

    SetCoins(30); // exactly the price
    Play("press HomeTrainBuy\nframes 1");
    EXPECT_EQ(User().Coin(), 0u);
    EXPECT_EQ(Occupied(), 2);

    // 35.25 is shown and charged as 35: 35 coins buy it, on the home button as in the shop.
    SetCoins(34);
    Play("frames 1");
    EXPECT_FALSE(home.IsAffordable());
    SetCoins(35);
    Play("frames 1");
    EXPECT_TRUE(home.IsAffordable());
    Play("press HomeTrainBuy\nframes 1");
    EXPECT_EQ(User().Coin(), 0u);
    EXPECT_EQ(Occupied(), 3);
    EXPECT_EQ(At(2)->State(), eTrainState::BOX_SHOP);
    EXPECT_EQ(OnDisk().at("shoptrain1"), "2");
    EXPECT_EQ(Count("train_se10"), 2) << "each purchase on the home button sounds";
    // Two purchases so far: 30 x 1.175^2 = 41.4, shown as 41.
    EXPECT_EQ(ShopRules::WholeCoins(home.Result()), ShopRules::WholeCoins(ShopRules::TrainPrice(30, 2, std::nullopt)));

    // A shop purchase raises the home button's price too.
    SetCoins(1000);
    OpenShop();
    Play("press BuyTrain1\nframes 1\npress ShopExit\nframes 1");
    // The third purchase was made in the shop, yet counts here too: 30 x 1.175^3 = 48.6, shown as
    // 48.
    EXPECT_EQ(ShopRules::WholeCoins(home.Result()), ShopRules::WholeCoins(ShopRules::TrainPrice(30, 3, std::nullopt)));
}

TEST_F(ShopTest, ATapOnAPriceTheCoinsDoNotCoverShakesItAndSaysHowManyAreMissing) {
    // The home button: 30 coins, 0 held.
    engine::SceneObject& home = *Engine().FindObject("HomeTrainBuy");
    engine::SceneObject& price = home.Transform().Find("Create/Price")->Object();
    // Noted before the tap, because the shake moves the price away from this position and must
    // bring it back to it.
    const engine::Vec3 rest = price.Transform().AnchoredPosition();
    // Two frames, so that the shake has had time to move the price off its resting place.
    Play("press HomeTrainBuy\nframes 2");
    EXPECT_EQ(Toast::Text(home), "30 more coins");
    EXPECT_TRUE(Shake::IsShaking(price));
    EXPECT_NE(price.Transform().AnchoredPosition().x, rest.x) << "it swings";
    EXPECT_EQ(PlayedSounds().back(), "train_se_refuse");
    EXPECT_EQ(Occupied(), 1) << "nothing bought";
    // With the two frames already run this passes the end of the shake. The position must then
    // match exactly, or repeated taps would make the price drift.
    Frames(Shake::cFrames);
    EXPECT_FALSE(Shake::IsShaking(price));
    EXPECT_EQ(price.Transform().AnchoredPosition().x, rest.x) << "and stands where it stood";

    // A shop row: its buy button takes no taps, but a tap on it still answers; with 10 coins
    // the player is told of the 20 more.
    SetCoins(10);
    OpenShop();
    shop_train_data& row = TrainRow(1);
    ASSERT_FALSE(row.IsBuyable());
    engine::SceneObject& buy = *Engine().FindObject("BuyTrain1");
    // The tap goes to the button's position on screen instead of to its name, so it takes the path
    // of a real touch on a button that is switched off.
    const engine::Vec2 at = buy.Transform().WorldPosition().xy();
    Play("tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nframes 1");
    EXPECT_EQ(Toast::Text(row.Object()), "20 more coins");
    EXPECT_TRUE(Shake::IsShaking(buy.Transform().Find("Price")->Object()));
    EXPECT_EQ(User().Coin(), 10u);

    // An item is bought only with a coin to spare: at exactly its price one more is missing.
    shop_other_data* item = ItemRow(1);
    ASSERT_NE(item, nullptr);
    // The test for items is coins greater than price, unlike trains, where equal is enough. The
    // number missing is therefore 1 here, not 0.
    SetCoins(item->Price());
    Play("press TabOther\nframes 2");
    item->RefuseOther();
    EXPECT_EQ(Toast::Text(item->Object()), "1 more coins");

    // Boot starts another game, so the button is looked up afresh instead of through the
    // references taken above. The new game holds no coins, so all 30 are missing.
    Boot("SampleScene", 7, "ja");
    Frames(1);
    Play("press HomeTrainBuy\nframes 1");
    EXPECT_EQ(Toast::Text(*Engine().FindObject("HomeTrainBuy")), "あと 30 コイン");
}

TEST_F(ShopTest, TheHomeButtonSaysItCanBuyOnlyWhenATapWouldBuy) {
    engine::SceneObject& button = *Engine().FindObject("HomeTrainBuy");
    const HomeTrainBuy& home = *button.GetComponent<HomeTrainBuy>();
    const engine::Image& tag = *button.Transform().Find("Create")->Object().GetComponent<engine::Image>();
    // Reads the same answer from the state line, so that what scripts are told cannot differ from
    // what the button does.
    auto affordable = [this] {
        const auto state = nlohmann::json::parse(StateLine());
        return state.at("homeBuy").at("affordable").get<bool>();
    };
    SetCoins(5000);
    Frames(1);
    EXPECT_TRUE(home.IsAffordable());
    EXPECT_TRUE(affordable());
    EXPECT_EQ(tag.mColor, engine::Color::White());

    // The coins stay at 5,000, so only the lack of a free slot can turn the button off.
    for (int slot = 1; slot < Yard().SlotCount(); ++slot) {
        Yard().CreateTrain(1, eTrainState::STOP);
    }
    Frames(1);
    EXPECT_FALSE(home.IsAffordable()) << "a full yard cannot take the train";
    EXPECT_FALSE(affordable());
    EXPECT_EQ(tag.mColor, ShopUi::cDimmed);
    Play("press HomeTrainBuy\nframes 1");
    EXPECT_EQ(User().Coin(), 5000u) << "nothing charged";
    EXPECT_EQ(Toast::Text(button), "No free slot in the yard") << "the player is told why nothing came";
    // The hint's life in seconds at 60 frames each, plus two frames for its removal.
    Frames(static_cast<int>(Toast::cSeconds * 60) + 2);
    EXPECT_EQ(Toast::Find(button), nullptr);

    // A slot frees up: the button can buy again.
    Play("drag-slot 1 trash\nframes 2");
    EXPECT_TRUE(home.IsAffordable());
    EXPECT_EQ(tag.mColor, engine::Color::White());
}

TEST_F(ShopTest, TheLevelOnSaleFollowsTheHighestTrain) {
    BootWithSave([] {
        // The level on sale comes from the highest train ever reached, not from the trains in the
        // yard. For 12 it is 8, so row 8 is open and row 9 locked. The three lists are parallel,
        // with one entry for each train, and must have equal lengths.
        SaveData::SetInt("mHighestTrain", 12);
        SaveData::SetList("haveTrainID", std::vector<std::int32_t>{12});
        SaveData::SetList("haveTrainState", std::vector<std::int32_t>{1});
        SaveData::SetList("haveTrainPosition", std::vector<std::int32_t>{0});
    });
    Frames(1);
    OpenShop();
    EXPECT_FALSE(TrainRow(8).IsLocked());
    EXPECT_TRUE(TrainRow(9).IsLocked());
    EXPECT_EQ(Engine().FindComponent<HomeTrainBuy>()->Level(), 8);
    const auto* renew = TrainRow(8).Object().Transform().Find("Renew");
    ASSERT_NE(renew, nullptr);
    EXPECT_TRUE(renew->Object().IsActiveSelf()) << "the level on sale carries the newest mark";
    EXPECT_FALSE(TrainRow(7).Object().Transform().Find("Renew")->Object().IsActiveSelf());
    const auto* name = TrainRow(9).Object().Transform().Find("TrainName")->Object().GetComponent<engine::Label>();
    // A locked row hides its train's name, so the player does not learn it early.
    EXPECT_EQ(name->mText, "????");
}

TEST_F(ShopTest, TheVideoOfferGivesATrainOnlyForAVideoWatchedToItsEnd) {
    BootWithSave([] {
        SaveData::SetInt("mHighestTrain", 3); // level 2 on sale: the offer stands on level 1
        SaveData::SetList("haveTrainID", std::vector<std::int32_t>{3});
        SaveData::SetList("haveTrainState", std::vector<std::int32_t>{1});
        SaveData::SetList("haveTrainPosition", std::vector<std::int32_t>{0});
    });
    // 120 frames are more than the 90 that a wait of a second and a load of half a second can
    // take, so a video is ready when the shop opens.
    Play("ads ready\nframes 120");
    OpenShop();
    const auto* offer = TrainRow(1).Object().Transform().Find("Free");
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->Object().IsActiveSelf());
    // Only the level below the one on sale carries the offer: with level 2 on sale that is row 1,
    // not row 2.
    EXPECT_FALSE(TrainRow(2).Object().Transform().Find("Free")->Object().IsActiveSelf());

    Play("press BuyTrainAd1\nframes 5\nads close\nframes 2");
    EXPECT_EQ(Occupied(), 1) << "closed early: no train";
    // The closed video is used up, so another must load before the offer can be taken again.
    Play("frames 120\npress BuyTrainAd1\nframes 5\nads watch\nframes 2");
    EXPECT_EQ(Occupied(), 2);
    EXPECT_EQ(At(1)->ID(), 1);
    EXPECT_EQ(User().Coin(), 0u) << "nothing charged";
    // Only paid purchases count. The price would otherwise climb from 30 to 35 for a train that
    // cost no coins.
    EXPECT_EQ(TrainRow(1).BuyCount(), 0) << "a train from a video does not raise the price";
    EXPECT_EQ(TrainRow(1).Price(), 30u);

    // Slots 0 and 1 are taken by the saved train and the one from the video.
    for (int slot = 2; slot < Yard().SlotCount(); ++slot) {
        Yard().CreateTrain(1, eTrainState::STOP);
    }
    Play("frames 120\npress BuyTrainAd1\nframes 5");
    EXPECT_EQ(Engine().FindObject("buyother(Clone)"), nullptr);
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::Shop);
    // The yard is checked before the video starts, so nobody watches to the end for a train that
    // has nowhere to go.
    EXPECT_TRUE(StateLine().find("\"showing\":false") != std::string::npos) << "a full yard shows no video";
    EXPECT_EQ(Toast::Text(TrainRow(1).Object()), "No free slot in the yard") << "and says why";
}

// The video offer's slot is held from the start of the video: the automatic box that falls while
// it plays (and a drone's boxes) go elsewhere or wait, a pause in the middle changes nothing, and
// the train always arrives. A video closed early gives the slot back.
TEST_F(ShopTest, TheVideoOfferHoldsItsSlotWhileTheVideoPlays) {
    BootWithSave([] {
        SaveData::SetInt("mHighestTrain", 3); // level 2 on sale: the offer stands on level 1
        SaveData::SetList("haveTrainID", std::vector<std::int32_t>{3, 3, 3, 3, 3});
        SaveData::SetList("haveTrainState", std::vector<std::int32_t>{1, 1, 1, 1, 1});
        SaveData::SetList("haveTrainPosition", std::vector<std::int32_t>{0, 1, 2, 3, 4});
    });
    Play("ads ready\nframes 120");
    OpenShop();
    // Five saved trains fill slots 0 to 4 and leave slot 5, so anything else that wants a slot has
    // to compete for the one the video needs.
    ASSERT_EQ(Yard().FreeSlot(), 5) << "one slot is free";

    // Closed early: nothing comes and the slot is free again.
    Play("press BuyTrainAd1\nframes 5");
    EXPECT_TRUE(Yard().IsReserved(5));
    // A reserved slot counts as taken although no train stands in it, so FreeSlot finds nothing
    // and returns -1.
    EXPECT_EQ(Yard().FreeSlot(), -1);
    Play("ads close\nframes 2");
    // Giving the slot back on an early close matters as much as holding it: otherwise each
    // abandoned video would cost the yard a slot.
    EXPECT_FALSE(Yard().IsReserved(5));
    EXPECT_EQ(At(5), nullptr);

    // The automatic box comes every 1800 frames; make it fall in the middle of the video.
    Play("frames 120\npress BuyTrainAd1\nframes 5");
    ASSERT_TRUE(Yard().IsReserved(5));
    const auto reserved = nlohmann::json::parse(StateLine()).at("reservedSlots");
    EXPECT_EQ(reserved, nlohmann::json::array({5}));
    // The count is noted first and frames run until it changes, so the box falls while the
    // reservation is held, wherever in its cycle the timer stood.
    const std::int32_t autoBoxes = Wallet().AutoBoxCount();
    while (Wallet().AutoBoxCount() == autoBoxes) {
        Frames(1);
    }
    EXPECT_EQ(At(5), nullptr) << "the automatic box does not take the held slot";
    // The drone's boxes wait instead.
    Yard().CreateTrain(2, eTrainState::BOX_BONUS);
    // With no slot to take, the bonus box is queued by its level, here 2, and is not lost.
    EXPECT_EQ(Yard().WaitingBoxes(), (std::vector<std::int32_t>{2}));
    Play("background\nforeground\nframes 5\nads watch\nframes 2");
    ASSERT_NE(At(5), nullptr) << "a watched video always gives its train";
    EXPECT_EQ(At(5)->ID(), 1);
    // The train takes the reserved slot ahead of the waiting bonus box and arrives as a shop box,
    // like a bought one.
    EXPECT_EQ(At(5)->State(), eTrainState::BOX_SHOP);
    EXPECT_FALSE(Yard().IsReserved(5));
    EXPECT_EQ(User().Coin(), 0u) << "nothing charged";
}

TEST_F(ShopTest, ALevelFarDownTheListIsBoughtAfterScrollingToIt) {
    BootWithSave([] {
        SaveData::SetInt("mHighestTrain", 12);
        SaveData::SetList("haveTrainID", std::vector<std::int32_t>{12});
        SaveData::SetList("haveTrainState", std::vector<std::int32_t>{1});
        SaveData::SetList("haveTrainPosition", std::vector<std::int32_t>{0});
    });
    Frames(1);
    SetCoins(1000000);
    OpenShop();
    // The runner is called directly because the refusal is the expected result and its return code
    // has to be read.
    std::istringstream press("press BuyTrain8\n");
    // Capturing starts right before the run and ends right after it. GoogleTest allows one capture
    // of stderr at a time, and other messages would mix into the text.
    testing::internal::CaptureStderr();
    EXPECT_EQ(mRunner->Run(press), 2) << "the row lies below the list's frame";
    const std::string refusal = testing::internal::GetCapturedStderr();
    EXPECT_NE(refusal.find("not visible"), std::string::npos) << refusal;
    // "show" scrolls the list until the button is inside its frame; the same press then works.
    Play("show BuyTrain8\npress BuyTrain8\nframes 1");
    EXPECT_EQ(TrainRow(8).BuyCount(), 1);
    // The first purchase of level 8 costs its base price of 424,000, leaving 576,000.
    EXPECT_EQ(User().Coin(), 1000000u - 424000u);
}

TEST_F(ShopTest, BuyingATicketOpensTheItemWindowAndLowersEveryPrice) {
    SetCoins(10000);
    OpenShop();
    Play("press TabOther\nframes 1");
    shop_other_data* ticket = ItemRow(1);
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(ticket->Row(), ShopRules::eItemRow::ONSALE);
    EXPECT_TRUE(ticket->IsBuyable());
    EXPECT_EQ(ItemRow(2)->Row(), ShopRules::eItemRow::LOCKED);
    // Price and effect are read from the catalogue, so the checks follow the shipped data instead
    // of repeating it.
    const std::uint64_t price = ShopManager::Instance()->GetItemData(1).mPrice;
    const float effect = ShopManager::Instance()->GetItemData(1).mEffect;

    // The ticket's experience lifts a new player to rank 2, whose reward is paid during the
    // purchase and has to be part of the expected balance.
    const std::uint64_t reward = UserData::Instance()->GetUserRankupRewardData(2).mCoin;
    Play("press BuyOther1\nframes 1");
    EXPECT_EQ(User().Rank(), 2) << "the ticket's experience ranks a new player up";
    EXPECT_EQ(User().Coin(), 10000u - price + reward);
    // Two windows want to open at once. The item window comes first and the rank-up is only
    // reserved, to be opened when the shop closes.
    EXPECT_TRUE(SceneManagers::Instance()->IsSceneReserved(SceneState::Rankup)) << "its window waits for the shop";
    EXPECT_EQ(Wallet().DisCount(), eDisCount::ONE);
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::ButOther);
    engine::SceneObject* window = Engine().FindObject("buyother(Clone)");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetComponent<buyother>()->Item()->mID, 1);
    EXPECT_EQ(window->Transform().Find("Panel/Description")->Object().GetComponent<engine::Label>()->mText,
              *ShopRules::EffectText(1, 1, effect, false));
    EXPECT_EQ(window->Transform().Find("Panel/Title")->Object().GetComponent<engine::Label>()->mText,
              "New item acquisition!");
    EXPECT_GE(Count("train_se08"), 1);
    EXPECT_EQ(Count("train_se10"), 1);
    EXPECT_GE(User().Exp(), ShopManager::Instance()->GetItemData(1).mExp);
    // The item's own entry and the ticket level are separate keys. If one were absent, a restart
    // would show the ticket as owned without its discount, or the reverse.
    const SaveDataBase::Map disk = OnDisk();
    EXPECT_EQ(disk.at("shopitem1"), "1");
    EXPECT_EQ(disk.at("mDisCount"), "1");

    Frames(1);
    EXPECT_EQ(ticket->Row(), ShopRules::eItemRow::OWNED);
    EXPECT_EQ(ItemRow(2)->Row(), ShopRules::eItemRow::ONSALE);
    // Owning ticket 1 puts ticket 2 on sale, in first place. Rail 11 is still unsold and keeps the
    // second.
    ASSERT_EQ(ItemRow(2)->Object().Transform().SiblingIndex(), 0) << "the next ticket goes to the top";
    EXPECT_EQ(ItemRow(11)->Object().Transform().SiblingIndex(), 1);

    Play("frames 10\npress BuyOtherClose\nframes 1\npress TabTrain\nframes 1");
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::Shop) << "back to the shop, not the main screen";
    EXPECT_TRUE(Yard().IsActive()) << "the yard runs again although the shop is still open";
    // No train has been bought, so the count is 0 and the ticket is the only thing that lowers the
    // price.
    EXPECT_EQ(TrainRow(1).Price(), ShopRules::WholeCoins(ShopRules::TrainPrice(30, 0, effect)));
    EXPECT_LT(TrainRow(1).Price(), 30u);

    Play("press ShopExit\nframes 2");
    EXPECT_NE(Engine().FindObject("Scene_RankUp(Clone)"), nullptr) << "the reserved rank-up opens after the shop";
}

TEST_F(ShopTest, ARailRaisesTheIncomeAndTheBadgeAtOnce) {
    const ShopManager::ItemData& rail = ShopManager::Instance()->GetItemData(11);
    SetCoins(rail.mPrice); // equal to the coins: not buyable on this page
    OpenShop();
    Play("press TabOther\nframes 1");
    EXPECT_EQ(ItemRow(11)->Row(), ShopRules::eItemRow::ONSALE);
    EXPECT_FALSE(ItemRow(11)->IsBuyable());
    // Calls the purchase directly, past the switched-off button: the method has to refuse by
    // itself, since the button is not its only way in.
    ItemRow(11)->BuyOther();
    EXPECT_EQ(Wallet().RailState(), eRailState::NONE);

    // One coin above the price is the smallest sum that buys an item, and it leaves exactly 1 coin
    // after payment.
    SetCoins(rail.mPrice + 1);
    Frames(1);
    Play("press BuyOther11\nframes 1");
    EXPECT_EQ(Wallet().RailState(), eRailState::ONE);
    // Paid, then the rewards of the ranks its experience reaches come in, already with the new rail's share.
    ASSERT_GT(UserData::Instance()->Rank(), 1);
    std::uint64_t rewards = 0;
    for (std::int32_t rank = 2; rank <= UserData::Instance()->Rank(); ++rank) {
        const std::uint64_t reward = UserData::Instance()->GetUserRankupRewardData(rank).mCoin;
        // Each reward is a payment of its own and loses its fraction separately. Adding the
        // rewards first and multiplying once could give a coin or more too many.
        rewards += static_cast<std::uint64_t>(static_cast<double>(reward) * rail.mEffect);
    }
    EXPECT_EQ(User().Coin(), 1u + rewards);
    EXPECT_EQ(Wallet().BadgeText(), "X1.05");
    // The factor is the float widened to double, not 1.05 itself, which is why the payments below
    // fall one coin short of round numbers.
    EXPECT_DOUBLE_EQ(Wallet().PaymentFactor(), static_cast<double>(rail.mEffect));
    // 1.05f is 1.04999995: a payment of 100 comes to 104.99999, truncated.
    EXPECT_EQ(Wallet().AddCoin(100), 104u);
    EXPECT_EQ(Wallet().AddCoin(1000), 1049u);
    Frames(1);
    EXPECT_EQ(ItemRow(11)->Row(), ShopRules::eItemRow::OWNED);
    // With rail 11 owned, rail 12 is the one on sale and takes the second place, index 1.
    EXPECT_EQ(ItemRow(12)->Object().Transform().SiblingIndex(), 1);
}

TEST_F(ShopTest, ADamagedLevelNeitherStopsPaymentsNorThePrices) {
    BootWithSave([] {
        SaveData::SetInt("mRailState", 7); // a ticket's identifier, no rail
        SaveData::SetInt("mDisCount", 37); // past the last ticket: the load reads it as the last one
        SaveData::SetInt("shoptrain1", -5);
    });
    Frames(1);
    // A stored value that names no rail leaves the payment factor at 1, so 100 coins stay 100 and
    // are not lost.
    EXPECT_EQ(GameManager::Instance()->AddCoin(100), 100u);
    EXPECT_EQ(GameManager::Instance()->DisCount(), eDisCount::TEN);
    OpenShop();
    const float lastTicket = ShopManager::Instance()->GetItemData(10).mEffect;
    // A count of -5 used as it stands would give 30 x 1.175^-5, about 13 coins before the
    // discount. It is read as 0, so the price is 30 times the last ticket's effect, with the
    // fraction cut off.
    EXPECT_EQ(TrainRow(1).Price(), static_cast<std::uint64_t>(30.0 * static_cast<double>(lastTicket)))
        << "no purchase counted below zero, the last ticket's price";
}

// 0 is no item's identifier. Three ways lead to the item window: opening it directly, showing a
// pending item, and receiving one. None may open an empty window or leave the main state.
TEST_F(ShopTest, TheItemWindowOpensOnlyForAnItem) {
    SceneManagers::Instance()->Buyother(0);
    EXPECT_EQ(Engine().FindObject("buyother(Clone)"), nullptr);
    ShopManager::Instance()->CutIn(); // nothing pending
    EXPECT_EQ(Engine().FindObject("buyother(Clone)"), nullptr);
    ShopManager::Instance()->Receiving(0);
    EXPECT_EQ(Engine().FindObject("buyother(Clone)"), nullptr);
    EXPECT_EQ(SceneManagers::Instance()->State(), SceneState::Main);
}

TEST_F(ShopTest, JapaneseTextsAndSprites) {
    Boot("SampleScene", 7, "ja");
    Frames(1);
    OpenShop();
    const engine::SceneObject* shop = Engine().FindObject("shop(Clone)");
    EXPECT_EQ(shop->Transform().Find("Panel/Title")->Object().GetComponent<engine::Label>()->mText, "ショップ");
    const auto* tab =
        shop->Transform().Find("Panel/ShopControler/TrainTabs/TrainOn")->Object().GetComponent<engine::Image>();
    ASSERT_NE(tab->GetSprite(), nullptr);
    // Japanese pictures have the plain name, while the English ones end in "_eng".
    EXPECT_EQ(tab->GetSprite()->mPath, "sprites/shop/train_on");
    EXPECT_EQ(TrainRow(1).Object().Transform().Find("TrainName")->Object().GetComponent<engine::Label>()->mText,
              "トロッコ");
    EXPECT_EQ(ItemRow(11)->Object().Transform().Find("Description")->Object().GetComponent<engine::Label>()->mText,
              "収益5%アップ");
}

/// Every picture the shop shows has its sprite, in both languages: a misspelt name shows here
/// and not as an empty picture in play.
TEST_F(ShopTest, EveryPictureOfTheShopHasItsSprite) {
    for (const char* language : {"en", "ja"}) {
        // The running game is taken down before its folder is deleted, so nothing of the first
        // language's game is left when the second one starts.
        mRunner.reset();
        mEngine.reset();
        std::filesystem::remove_all(DataFolder()); // a new game in each language
        std::filesystem::create_directories(DataFolder());
        Boot("SampleScene", 7, language);
        Frames(1);
        SetCoins(100000);
        OpenShop();
        // Buying ticket 1 opens the item window over the shop, so both windows exist when their
        // pictures are examined.
        Play("press TabOther\nframes 1\npress BuyOther1\nframes 1");
        std::vector<std::string> missing;
        for (const char* root : {"shop(Clone)", "buyother(Clone)", "ShopOpen", "HomeTrainBuy"}) {
            engine::SceneObject* object = Engine().FindObject(root);
            ASSERT_NE(object, nullptr) << root;
            ForEachImage(*object, [&](engine::SceneObject& holder, const engine::Image& image) {
                // Three conditions make a fault: the image does not fill when empty, its holder is
                // visible, and there is no sprite. Hidden holders are passed over, since nobody
                // sees them.
                if (!image.mFillWhenEmpty && holder.IsActiveInHierarchy() && image.GetSprite() == nullptr) {
                    missing.push_back(holder.Name());
                }
            });
        }
        EXPECT_TRUE(missing.empty()) << language << ": " << ::testing::PrintToString(missing);
        // Goes through the whole catalogue, because the windows above show only some items in full
        // and a wrong file name further down would not be noticed there.
        for (const auto& [id, item] : ShopManager::Instance()->Items()) {
            EXPECT_NE(Engine().GetResources().LoadSprite(EconomyAssets::cItemSpriteFolder + item.mFileName), nullptr)
                << id;
        }
        // A tab shows its on or its off picture, never both, so the walk over visible images
        // cannot cover them all and they are loaded by name.
        for (const char* tab : {"train_on", "train_off", "sonota_on", "sonota_off", "movie"}) {
            // For "en" the first letter is 'e', giving "sprites/shop/train_on_eng"; for "ja" it
            // stays "sprites/shop/train_on".
            const std::string name = std::string("sprites/shop/") + tab + (language[0] == 'e' ? "_eng" : "");
            EXPECT_NE(Engine().GetResources().LoadSprite(name), nullptr) << name;
        }
    }
}

} // namespace
