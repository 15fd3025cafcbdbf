#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Label;
} // namespace engine

/// The shop window's tab controller. Its object's first four children are the train page, the
/// other-items page, and the two tab strips shown with the other-items page and with the train
/// page respectively.
class ShopController : public engine::Component {
public:
    enum class ePage { TRAIN, OTHER };

    void SetLayout(engine::Label& rbn, engine::Image& trainOn, engine::Image& trainOff, engine::Image& otherOn,
                   engine::Image& otherOff);
    void TrainOn();
    void OtherOn();
    ePage Page() const { return mPage; }

protected:
    void OnActivate() override;
    void OnFirstFrame() override;

private:
    void ShowChild(int index, bool shown);

    engine::Ref<engine::Label> mRbn;
    engine::Ref<engine::Image> mTrainOn;
    engine::Ref<engine::Image> mTrainOff;
    engine::Ref<engine::Image> mOtherOn;
    engine::Ref<engine::Image> mOtherOff;
    ePage mPage = ePage::TRAIN;
};

/// The shop window's close button.
class ShopExit : public engine::Component {
public:
    void Exit();

protected:
    void OnActivate() override;
};
