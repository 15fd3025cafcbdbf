#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "foundation/GameText.h"

#include <functional>
#include <string>

namespace engine {
class Label;
}

class TrainSynthesis;

/// Asks whether a special train should really be merged away; the merge waits for the answer.
/// The same dialog asks other questions whose answer something waits for (SetQuestion).
class Scene_Caution : public engine::Component {
public:
    void SetParent(TrainSynthesis& merge);
    /// Asks the text of `textKey` instead; `yes` or `no` runs on the answer (either may be empty).
    void SetQuestion(std::string textKey, std::function<void()> yes, std::function<void()> no);
    const std::string& QuestionKey() const { return mQuestionKey; }
    TrainSynthesis* Parent() const { return mParent.Get(); }
    void SetLayout(engine::Label& title, engine::Label& info);

    /// The merge goes on.
    void Yes();
    /// Both trains go back to their slots.
    void No();
    void Close();

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<TrainSynthesis> mParent;
    std::string mQuestionKey = TextKey("caution.rare_merge");
    std::function<void()> mOnYes;
    std::function<void()> mOnNo;
    bool mAnswered = false; ///< one answer only: a second tap while the window goes does nothing
    engine::Ref<engine::Label> mTitleText;
    engine::Ref<engine::Label> mInfo;
};
