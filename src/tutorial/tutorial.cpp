#include "tutorial/tutorial.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "foundation/GameText.h"
#include "foundation/Language.h"
#include "tutorial/FirstSteps.h"
#include "tutorial/TutorialAssets.h"
#include "windows/SceneManagers.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <algorithm>

namespace {

// At 0.05 a frame the panel takes about twenty frames to grow or shrink, whatever the frame rate.
constexpr float cPanelSpeed = 0.05f; ///< share of the panel's size grown or shrunk per frame

struct Line {
    std::int32_t mStep;
    const char* mSprite;
    const char* mTextKey; ///< what the navigator says
};

constexpr Line cLines[] = {
    {1, TutorialAssets::cNaviA1Sprite, TextKey("tutorial.navi_welcome")},
    {2, TutorialAssets::cNaviB1Sprite, TextKey("tutorial.navi_together")},
    {3, TutorialAssets::cNaviA2Sprite, TextKey("tutorial.navi_start")},
    {11, TutorialAssets::cNaviB1Sprite, TextKey("tutorial.navi_rare_train")},
    {12, TutorialAssets::cNaviB2Sprite, TextKey("tutorial.navi_check_book")},
};

struct PanelPage {
    std::int32_t mStep;
    const char* mJapaneseSprite;
    const char* mEnglishSprite;
    const char* mTitleKey;
    const char* mTextKey;
};

constexpr PanelPage cPanels[] = {
    {4, TutorialAssets::cBoxesPanelSprite, TutorialAssets::cBoxesPanelEnglishSprite, TextKey("tutorial.boxes_title"),
     TextKey("tutorial.boxes_text")},
    {5, TutorialAssets::cMergePanelSprite, TutorialAssets::cMergePanelEnglishSprite, TextKey("tutorial.merge_title"),
     TextKey("tutorial.merge_text")},
    {6, TutorialAssets::cRunPanelSprite, TutorialAssets::cRunPanelEnglishSprite, TextKey("tutorial.run_title"),
     TextKey("tutorial.run_text")},
    {7, TutorialAssets::cShopPanelSprite, TutorialAssets::cShopPanelEnglishSprite, TextKey("tutorial.shop_title"),
     TextKey("tutorial.shop_text")},
    {13, TutorialAssets::cRarePanelSprite, TutorialAssets::cRarePanelEnglishSprite, TextKey("tutorial.rare_title"),
     TextKey("tutorial.rare_text")},
};

const Line* FindLine(std::int32_t step) {
    for (const Line& line : cLines) {
        if (line.mStep == step) {
            return &line;
        }
    }
    return nullptr;
}

const PanelPage* FindPanel(std::int32_t step) {
    for (const PanelPage& page : cPanels) {
        if (page.mStep == step) {
            return &page;
        }
    }
    return nullptr;
}

// Takes the part as a plain component, so images and buttons go through the same call, and passes
// over a part the layout left null.
void Show(engine::Component* part, bool shown) {
    if (part != nullptr) {
        part->Object().SetActive(shown);
    }
}

} // namespace

std::string tutorial::NaviText(std::int32_t step) {
    const Line* line = FindLine(step);
    return line != nullptr ? GameText(line->mTextKey) : std::string();
}

std::string tutorial::NaviSprite(std::int32_t step) {
    const Line* line = FindLine(step);
    return line != nullptr ? std::string(line->mSprite) : std::string();
}

std::string tutorial::PanelSprite(std::int32_t step) {
    const PanelPage* page = FindPanel(step);
    return page != nullptr ? std::string(IsJapanese() ? page->mJapaneseSprite : page->mEnglishSprite) : std::string();
}

void tutorial::OnActivate() {
    mNaviMove = true;
    if (mParts.mBalloon != nullptr) {
        mBalloonHome = mParts.mBalloon->Transform().AnchoredPosition();
    }
    if (mParts.mButton != nullptr) {
        mParts.mButton->AddListener([this] { Next(); });
    }
}

void tutorial::Next() {
    if (mProgressDegrees == cRareStep) {
        // A tap during the wait is the player reaching for the rare box (the yard under the
        // lesson takes no touches): it opens as a tap on it would, once it has come down on its
        // slot. The lesson goes on by itself when the train's reveal is over (RareWait).
        if (Train* train = mRareTrain.Get()) {
            train->OpenLandedBox();
        }
        return;
    }
    if (mNaviMove) {
        return; // the navigator is still coming in
    }
    StepOn();
}

void tutorial::StepOn() {
    ++mProgressDegrees;
    Show(mParts.mBalloon, false);
}

void tutorial::RareGet(Train& train) {
    mRareTrain.Reset(&train);
    mProgressDegrees = cRareStep;
}

void tutorial::SetNavi(const std::string& sprite) {
    if (mParts.mNavi != nullptr) {
        mParts.mNavi->SetSprite(GetEngine().GetResources().LoadSprite(sprite));
    }
}

void tutorial::SetText(std::int32_t step) {
    if (mParts.mDescriptionText != nullptr) {
        mParts.mDescriptionText->mText = NaviText(step);
    }
}

bool tutorial::WatchNavi() {
    if (!mNaviMove) {
        return true;
    }
    if (mParts.mNavi != nullptr) {
        mNaviPos = mParts.mNavi->Transform().AnchoredPosition();
    }
    if (mParts.mNavi == nullptr || mNaviPos.x >= cNaviArrivedX) {
        mNaviMove = false;
    }
    return !mNaviMove;
}

void tutorial::OnFrame() {
    if (mProgressDegrees == 0) {
        mProgressDegrees = cFirstStep;
    }
    const std::int32_t step = mProgressDegrees;
    const bool entering = step != mEnteredStep;
    mEnteredStep = step;
    switch (step) {
    case 1:
    case 2:
    case 3:
        Greeting(step);
        break;
    case 11:
    case 12:
        if (entering) {
            PlaceBalloon();
        }
        Greeting(step);
        break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 13:
        Panel(step, entering);
        break;
    case 8:
    case 14:
        if (entering) {
            StartRoutine(ChangePanelToSmallSize(step));
        }
        break;
    case 9:
    case 15:
        // The lesson has been read to its end; the scene manager closes the window.
        SceneManagers::Instance()->TutorialExit(step);
        if (step == cFirstLessonEnd) {
            // The greeting is over: the hand takes the player through the first steps.
            if (FirstSteps* steps = GetEngine().FindComponent<FirstSteps>()) {
                steps->GreetingEnded();
            }
        }
        if (step == cLastStep) {
            // "Let's check it with the Trains Book!": the book opens on the rare train's page.
            SceneManagers::Instance()->Guide();
        }
        break;
    case 10:
        RareWait();
        break;
    default:
        break; // a step outside the script leaves the window idle
    }
}

void tutorial::Greeting(std::int32_t step) {
    SetNavi(NaviSprite(step));
    SetText(step);
    // Steps 1 and 11 begin the two lessons, so they switch on the button, the dark layer and the
    // navigator. Steps 2, 3 and 12 rely on that and change just her picture, the text and the
    // balloon.
    if (step == 1 || step == 11) {
        Show(mParts.mButton, true);
        Show(mParts.mBg, true);
        Show(mParts.mNavi, true);
        const bool arrived = WatchNavi();
        Show(mParts.mBalloon, arrived);
        if (step == 1 && mParts.mButton != nullptr) {
            // No tap before she has arrived. Set only when it changes: switching a button off
            // and on again each frame would drop a press in progress.
            if (mParts.mButton->IsInteractable() != arrived) {
                mParts.mButton->SetInteractable(arrived);
            }
        }
        return;
    }
    Show(mParts.mBalloon, true);
    if (step == 3 || step == 12) {
        Emote(step);
    }
}

void tutorial::Emote(std::int32_t /*step*/) {
    Show(mParts.mEmote, true);
    const std::int64_t frame = GetEngine().FrameCount();
    if (mParts.mEmote == nullptr) {
        return;
    }
    if (frame % 60 == 0) {
        mParts.mEmote->SetSprite(GetEngine().GetResources().LoadSprite(TutorialAssets::cEmoteSecondSprite));
    } else if (frame % 30 == 0) {
        mParts.mEmote->SetSprite(GetEngine().GetResources().LoadSprite(TutorialAssets::cEmoteFirstSprite));
    }
}

void tutorial::Panel(std::int32_t step, bool entering) {
    const bool opens = step == 4 || step == 13;
    if (opens) {
        Show(mParts.mEmote, false);
        Show(mParts.mNavi, false);
        Show(mParts.mBalloon, false);
        Show(mParts.mDescriptionImage, true);
        if (entering) {
            StartRoutine(ChangePanelToBigSize());
        }
    }
    // The page's picture and texts, set again only for another page or another language.
    const bool japanese = IsJapanese();
    if (step == mPanelStep && japanese == mPanelJapanese) {
        return;
    }
    mPanelStep = step;
    mPanelJapanese = japanese;
    if (mParts.mDescriptionImage != nullptr) {
        mParts.mDescriptionImage->SetSprite(GetEngine().GetResources().LoadSprite(PanelSprite(step)));
    }
    if (const PanelPage* page = FindPanel(step)) {
        if (mParts.mPanelTitle != nullptr) {
            mParts.mPanelTitle->mText = GameText(page->mTitleKey);
        }
        if (mParts.mPanelText != nullptr) {
            mParts.mPanelText->mText = GameText(page->mTextKey);
        }
    }
}

void tutorial::RareWait() {
    // The navigator speaks once the rare train's reveal is over: out of its box, its opening
    // (the burst and the rare caption) played, and the main screen free, with no reveal window
    // up or waiting to come. A rare train that is gone has nothing left to wait for: the lesson
    // goes on rather than hang.
    const SceneManagers* scenes = SceneManagers::Instance();
    const bool mainScreen = scenes->State() == SceneState::Main;
    // The wait takes taps only over the main screen: a window that is up (a reveal that came just
    // before the rare box) keeps its own buttons, or the wait for it to close would never end.
    Show(mParts.mButton, mainScreen);
    const Train* train = mRareTrain.Get();
    if (train != nullptr && train->IsArriving()) {
        return;
    }
    if (mainScreen && !scenes->IsSceneReserved(SceneState::NewTrain)) {
        StepOn();
    }
}

engine::Rect tutorial::RareSlotArea() const {
    const Train* train = mRareTrain.Get();
    if (train == nullptr) {
        return {};
    }
    // The train and its slot marker under it, with room for the marker's level plate.
    engine::Rect area = train->Transform().WorldRect();
    if (const TrainManager* yard = TrainManager::Instance()) {
        if (const engine::SceneObject* marker = yard->ZabutonAt(train->Key())) {
            const engine::Rect pad = marker->Transform().WorldRect();
            const float left = std::min(area.Left(), pad.Left());
            const float right = std::max(area.Right(), pad.Right());
            const float bottom = std::min(area.Bottom(), pad.Bottom());
            const float top = std::max(area.Top(), pad.Top());
            area = {{(left + right) * 0.5f, (bottom + top) * 0.5f}, {right - left, top - bottom}};
        }
    }
    area.size = area.size + engine::Vec2{cSlotMargin * 2.0f, cSlotMargin * 2.0f};
    return area;
}

void tutorial::PlaceBalloon() {
    engine::Image* balloon = mParts.mBalloon;
    if (balloon == nullptr) {
        return;
    }
    engine::RectTransform& place = balloon->Transform();
    place.SetAnchoredPosition(mBalloonHome);
    const engine::Rect slot = RareSlotArea();
    const engine::Rect at = place.WorldRect();
    if (!mRareTrain || !at.Overlaps(slot)) {
        return; // her usual place, above her, leaves the slot in sight
    }
    // Raised just clear of the slot, so that it still stands above her; where that would leave
    // the screen, lowered just under the slot instead.
    float lift = slot.Top() - at.Bottom();
    if (at.Top() + lift > engine::cReferenceHeight * 0.5f) {
        lift = slot.Bottom() - at.Top();
    }
    place.SetAnchoredPosition(mBalloonHome + engine::Vec3{0.0f, lift, 0.0f});
}

engine::Routine tutorial::ChangePanelToBigSize() {
    float size = 0.0f;
    while (true) {
        if (mParts.mDescriptionImage != nullptr) {
            const float s = engine::Lerp(0.0f, 1.0f, size);
            mParts.mDescriptionImage->Transform().SetLocalScale({s, s, s});
        }
        const bool done = size > 1.0f;
        size += cPanelSpeed;
        if (done) {
            co_return;
        }
        co_await engine::WaitFrames{1};
    }
}

engine::Routine tutorial::ChangePanelToSmallSize(std::int32_t step) {
    float size = 1.0f;
    while (mProgressDegrees == step) {
        if (size < 0.0f) {
            Next();
            co_return;
        }
        if (mParts.mDescriptionImage != nullptr) {
            const float s = engine::Lerp(0.0f, 1.0f, size);
            mParts.mDescriptionImage->Transform().SetLocalScale({s, s, s});
        }
        size -= cPanelSpeed;
        co_await engine::WaitFrames{1};
    }
    // A tap skipped the rest of the shrinking.
}

void navi_slide::OnFrame() {
    engine::Vec3 at = Transform().AnchoredPosition();
    if (at.x >= mTargetX) {
        return;
    }
    // The min keeps the last move from overshooting: from -200 a full move would reach -140, and
    // she stops at -170.
    at.x = std::min(mTargetX, at.x + cSpeed);
    Transform().SetAnchoredPosition(at);
}
