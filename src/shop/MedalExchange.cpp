/*
 * Runs a panel that turns the wallet's coin counter into medals. The four selection methods change
 * one number, cap it where needed by what the counter covers and redraw it; Buy checks it against
 * the counter again, then takes the coins and adds the medals. Open and Off also pause and resume
 * the yard, so they belong in pairs.
 */
#include "shop/MedalExchange.h"

#include "economy/GameManager.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "foundation/GameText.h"
#include "foundation/StringFormat.h"
#include "yard/TrainManager.h"

#include <algorithm>

void MedalExchange::SetLayout(engine::Label& selectMedalInfo, engine::Label& yourCoin) {
    mSelectMedalInfo.Reset(&selectMedalInfo);
    mYourCoin.Reset(&yourCoin);
}

void MedalExchange::OnActivate() {
    mSelectMedalValue = 0;
    ShowSelection();
    TrainManager::Instance()->ChangeActive(false);
}

void MedalExchange::Open() {
    Object().SetActive(true); // the first showing also runs the activation above
    // Off resumed the yard, and later showings do not run OnActivate, so the pause is repeated
    // here. The selection survives such a reopening.
    TrainManager::Instance()->ChangeActive(false);
}

void MedalExchange::OnFrame() {
    if (engine::Label* coin = mYourCoin.Get()) {
        coin->mText = GameText("medal.your_coins", {StringFormat::FormatCoin(GameManager::Instance()->Coin())});
    }
}

void MedalExchange::ShowSelection() {
    if (engine::Label* info = mSelectMedalInfo.Get()) {
        info->mText =
            StringFormat::GroupDigits(static_cast<std::uint64_t>(std::max<std::int64_t>(0, mSelectMedalValue)));
    }
}

void MedalExchange::Add() {
    // With 25 000 coins Affordable gives 2, so a third tap stays at 2.
    mSelectMedalValue = std::min(mSelectMedalValue + 1, Affordable(GameManager::Instance()->Coin()));
    mSelectMedalValue = std::max(mSelectMedalValue, 0);
    ShowSelection();
}

void MedalExchange::Sub() {
    mSelectMedalValue = std::max(mSelectMedalValue - 1, 0);
    ShowSelection();
}

void MedalExchange::Max() {
    mSelectMedalValue = Affordable(GameManager::Instance()->Coin());
    ShowSelection();
}

void MedalExchange::Min() {
    mSelectMedalValue = 0;
    ShowSelection();
}

void MedalExchange::Buy() {
    GameManager& wallet = *GameManager::Instance();
    // A selection made before an earlier exchange may ask for more than the counter still holds:
    // exchange only what it covers, so the counter never goes below zero.
    const std::int32_t covered = Affordable(wallet.Coin());
    if (mSelectMedalValue > covered) {
        mSelectMedalValue = covered;
        ShowSelection();
    }
    // The selection is kept afterwards. With 25 000 coins and 2 selected, 5 000 remain, and
    // another Buy is cut to 0.
    wallet.SetCoin(wallet.Coin() - mSelectMedalValue * cMedalPrice);
    wallet.AddMedal(mSelectMedalValue);
}

void MedalExchange::Off() {
    TrainManager::Instance()->ChangeActive(true);
    Object().SetActive(false);
}
