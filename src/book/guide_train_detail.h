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
        engine::Image* badge = nullptr;
        engine::Label* profit = nullptr;
        engine::Label* profitplate = nullptr;
        engine::Label* trainname = nullptr;
        engine::Label* earnnumber = nullptr;
        engine::Label* earnnumberplate = nullptr;
        engine::Label* rare_change_on = nullptr;
        engine::Label* rare_change_off = nullptr;
        engine::Label* Profile = nullptr;
        engine::Label* trainid = nullptr;
        engine::Button* on = nullptr;
        engine::Button* off = nullptr;
        engine::Image* traincase = nullptr;
        engine::Image* paper = nullptr;
        engine::Label* Hint = nullptr;
        engine::Image* Rareon = nullptr;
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

    std::int32_t TargetID() const { return TargetTrainID; }

protected:
    void OnActivate() override;

private:
    /// Name, income, count, profile and number of a train the player knows.
    void ShowKnown(const TrainManager::TrainData& data);

    const TrainManager::TrainData* mTrainData = nullptr;
    engine::Ref<engine::Image> mImage;
    engine::Ref<engine::Image> badge;
    engine::Ref<engine::Label> profit;
    engine::Ref<engine::Label> profitplate;
    engine::Ref<engine::Label> trainname;
    engine::Ref<engine::Label> earnnumber;
    engine::Ref<engine::Label> earnnumberplate;
    engine::Ref<engine::Label> rare_change_on;
    engine::Ref<engine::Label> rare_change_off;
    std::int32_t TargetTrainID = 0;
    engine::Ref<engine::Label> Profile;
    engine::Ref<engine::Label> trainid;
    engine::Ref<engine::Button> on;
    engine::Ref<engine::Button> off;
    engine::Ref<engine::Image> traincase;
    engine::Ref<engine::Image> paper;
    engine::Ref<engine::Label> Hint;
    engine::Ref<engine::Image> Rareon;
};

/// The detail card's close button.
class DetailExit : public engine::Component {
public:
    void Exit();

protected:
    void OnActivate() override;
};
