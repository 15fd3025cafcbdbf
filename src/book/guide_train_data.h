#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "yard/TrainManager.h"

#include <cstdint>
#include <string>

namespace engine {
class Image;
class Label;
class RectTransform;
} // namespace engine

/// One entry of the train book: the train's picture (a silhouette until the player has reached
/// it), number, name, income per lap and number collected, the rare badge once a rare one was
/// owned and the "new" mark while its save value is 1. A tap opens the detail card, except on a
/// regular level not reached yet.
class guide_train_data : public engine::Component {
public:
    struct Layout {
        engine::Image* mImage = nullptr;
        engine::Image* mBadge = nullptr;
        engine::Image* mNew = nullptr;
        engine::Image* mSitajiki = nullptr;
        engine::Label* mTrainName = nullptr;
        engine::Label* mProfit = nullptr;
        engine::Label* mProfitPlate = nullptr;
        engine::Label* mEarnNumber = nullptr;
        engine::Label* mEarnNumberPlate = nullptr;
        engine::Label* mTrainID = nullptr;
    };
    void SetLayout(const Layout& layout);

    /// The entry object's name, by which scripts press it: "GuideEntry" and the identifier.
    static std::string ObjectName(std::int32_t id) { return "GuideEntry" + std::to_string(id); }

    /// Fills the entry with a catalogue record.
    void SetData(const TrainManager::TrainData& data);
    /// The tap: opens the detail card of a reached level or of a special train, and clears the
    /// entry's "new" mark.
    void DetailOn();
    /// Reads the entry's "new" value.
    void Load();
    /// Clears the entry's "new" mark.
    void Save();

    std::int32_t TargetID() const { return mTargetTrainID; }

protected:
    void OnActivate() override;
    void OnFrame() override;

private:
    const TrainManager::TrainData* mTrainData = nullptr;
    engine::Ref<engine::Image> mImage;
    engine::Ref<engine::Image> mBadge;
    engine::Ref<engine::Image> mNew;
    engine::Ref<engine::Image> mSitajiki;
    engine::Ref<engine::Label> mTrainName;
    engine::Ref<engine::Label> mProfit;
    engine::Ref<engine::Label> mProfitPlate;
    engine::Ref<engine::Label> mEarnNumber;
    engine::Ref<engine::Label> mEarnNumberPlate;
    engine::Ref<engine::Label> mTrainID;
    std::int32_t mGuideNew = 0;      ///< the "newtrain" value as last read
    std::uint64_t mReadRevision = 0; ///< the save store's revision it was read at (0: not read yet)
    std::int32_t mTargetTrainID = 0;
    std::uint64_t mTargetTrainProfit = 0;     ///< coins per lap
    engine::Ref<engine::SceneObject> mDetail; ///< where the detail card opens: the interface root
};
