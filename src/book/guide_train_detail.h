#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "yard/TrainManager.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

/// The detail card of one train over the book: a large picture, number, name, income per lap,
/// number collected and profile. A regular level whose rare variant was owned has a switch
/// between the normal and the rare picture; a special train not collected yet hides everything
/// behind "????" and shows a hint about it instead.
class guide_train_detail : public engine::Component {
public:
    static constexpr const char* cInstance = "DetailCase(Clone)"; ///< the book's detail card

    struct Layout {
        engine::Image* mImage = nullptr;
        engine::Image* mBadge = nullptr;
        engine::Label* mProfit = nullptr;
        engine::Label* mProfitPlate = nullptr;
        engine::Label* mTrainName = nullptr;
        engine::Label* mEarnNumber = nullptr;
        engine::Label* mEarnNumberPlate = nullptr;
        engine::Label* mRareChangeOn = nullptr;
        engine::Label* mRareChangeOff = nullptr;
        engine::Label* mProfile = nullptr;
        engine::Label* mTrainID = nullptr;
        engine::Button* mOn = nullptr;
        engine::Button* mOff = nullptr;
        engine::Image* mTrainCase = nullptr;
        engine::Image* mPaper = nullptr;
        engine::Label* mHint = nullptr;
        engine::Image* mRareOn = nullptr;
    };
    void SetLayout(const Layout& layout);

    /// The hint of a special train not collected yet; empty for an identifier without one.
    static std::string HintText(std::int32_t id);

    /// Fills the card; called once, right after it is created.
    void SetData(const TrainManager::TrainData& data);
    /// Shows the rare picture.
    void RareOn();
    /// Back to the normal picture.
    void RareOff();

    std::int32_t TargetID() const { return mTargetTrainID; }

protected:
    void OnActivate() override;

private:
    /// Name, income, count, profile and number of a train the player knows.
    void ShowKnown(const TrainManager::TrainData& data);

    const TrainManager::TrainData* mTrainData = nullptr;
    engine::Ref<engine::Image> mImage;
    engine::Ref<engine::Image> mBadge;
    engine::Ref<engine::Label> mProfit;
    engine::Ref<engine::Label> mProfitPlate;
    engine::Ref<engine::Label> mTrainName;
    engine::Ref<engine::Label> mEarnNumber;
    engine::Ref<engine::Label> mEarnNumberPlate;
    engine::Ref<engine::Label> mRareChangeOn;
    engine::Ref<engine::Label> mRareChangeOff;
    std::int32_t mTargetTrainID = 0;
    engine::Ref<engine::Label> mProfile;
    engine::Ref<engine::Label> mTrainID;
    engine::Ref<engine::Button> mOn;
    engine::Ref<engine::Button> mOff;
    engine::Ref<engine::Image> mTrainCase;
    engine::Ref<engine::Image> mPaper;
    engine::Ref<engine::Label> mHint;
    engine::Ref<engine::Image> mRareOn;
};

/// The detail card's close button.
class DetailExit : public engine::Component {
public:
    void Exit();

protected:
    void OnActivate() override;
};
