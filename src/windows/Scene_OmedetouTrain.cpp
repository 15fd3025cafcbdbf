#include "windows/Scene_OmedetouTrain.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Slider.h"
#include "yard/TrainManager.h"

void Scene_OmedetouTrain::SetLayout(engine::Image& train, engine::Label& name, engine::Slider& speed,
                                    engine::Slider& profit) {
    mTrainImg.Reset(&train);
    mName.Reset(&name);
    mSpeedGauge.Reset(&speed);
    mProfitGauge.Reset(&profit);
}

void Scene_OmedetouTrain::Init(std::int32_t train) {
    const TrainManager::TrainData* data = TrainManager::Instance()->GetTrainData(train);
    if (data == nullptr) {
        return;
    }
    if (engine::Image* image = mTrainImg.Get()) {
        image->SetSprite(GetEngine().GetResources().LoadSprite("sprites/train/" + data->FileName + "1"));
    }
    if (engine::Label* name = mName.Get()) {
        name->mText = data->TrainName; // the Japanese name on every device
    }
    if (engine::Slider* speed = mSpeedGauge.Get()) {
        speed->SetValue(data->Speed);
    }
    if (engine::Slider* profit = mProfitGauge.Get()) {
        profit->SetValue(static_cast<float>(data->Profit) / cIncomeScale);
    }
}

void Scene_OmedetouTrain::Close() { GetEngine().Destroy(Object()); }
