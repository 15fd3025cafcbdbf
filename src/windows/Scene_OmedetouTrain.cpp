/*
 * Fills a card with one train's standing picture, name, speed and income. SetLayout has to run
 * before Init, because Init writes only to the parts that are already bound. Nothing is updated
 * per frame, so the card keeps what Init wrote until Close destroys its object.
 */
#include "windows/Scene_OmedetouTrain.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Slider.h"
#include "windows/Scene_NewTrain.h"
#include "yard/TrainManager.h"
#include "yard/YardAssets.h"

#include <algorithm>

void Scene_OmedetouTrain::SetLayout(engine::Image& train, engine::Label& name, engine::Slider& speed,
                                    engine::Slider& profit) {
    mTrainImg.Reset(&train);
    mName.Reset(&name);
    mSpeedGauge.Reset(&speed);
    mProfitGauge.Reset(&profit);
}

void Scene_OmedetouTrain::Init(std::int32_t train) {
    const TrainManager::TrainData* data = TrainManager::Instance()->GetTrainData(train);
    // An unknown train leaves the card as the template made it.
    if (data == nullptr) {
        return;
    }
    if (engine::Image* image = mTrainImg.Get()) {
        image->SetSprite(GetEngine().GetResources().LoadSprite(data->Sprite(YardAssets::cStandingPose)));
    }
    if (engine::Label* name = mName.Get()) {
        name->mText = data->mTrainName; // the Japanese name on every device
    }
    // The gauges take the raw speed and the income in units of cIncomeScale coins; their ranges
    // span the whole catalogue, like the reveal's, so no train reads empty or overflows.
    const Scene_NewTrain::GaugeScale scale = Scene_NewTrain::GaugeScale::Of(*TrainManager::Instance());
    if (engine::Slider* speed = mSpeedGauge.Get()) {
        speed->mMinValue = scale.mMinSpeed;
        speed->mMaxValue = scale.mMaxSpeed;
        speed->mFloor = Scene_NewTrain::cGaugeSliver;
        speed->SetValue(data->mSpeed);
    }
    if (engine::Slider* profit = mProfitGauge.Get()) {
        profit->mLogarithmic = true;
        // A logarithmic range cannot start at zero, so a minimum or maximum of 0 coins is raised
        // to 1 before the division. Limits and value share the same unit: an income of 250,000,000
        // coins becomes 2.5 on the gauge.
        profit->mMinValue = static_cast<float>(std::max<std::uint64_t>(scale.mMinProfit, 1)) / cIncomeScale;
        profit->mMaxValue = static_cast<float>(std::max<std::uint64_t>(scale.mMaxProfit, 1)) / cIncomeScale;
        profit->mFloor = Scene_NewTrain::cGaugeSliver;
        profit->SetValue(static_cast<float>(data->mProfit) / cIncomeScale);
    }
}

void Scene_OmedetouTrain::Close() { GetEngine().Destroy(Object()); }
