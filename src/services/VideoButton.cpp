/*
 * Shows on a button why no video can be played, by asking AdManager once a frame. StatusText turns
 * the manager's state into a line, and an empty line means there is nothing to explain; the plate,
 * the face's colour and the toast all follow from that one text. OnActivate builds the plate and
 * runs the first Refresh, and OnFrame repeats it.
 */
#include "services/VideoButton.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "foundation/GameText.h"
#include "hud/HudAssets.h"
#include "hud/Toast.h"
#include "services/AdManager.h"

#include <algorithm>

VideoButton& VideoButton::Attach(engine::SceneObject& button) {
    if (VideoButton* kept = button.GetComponent<VideoButton>()) {
        return *kept;
    }
    return button.AddComponent<VideoButton>();
}

std::string VideoButton::StatusText() {
    const AdManager* ads = AdManager::sInstance.Get();
    // No manager gives the same empty text as a ready video, so the plate stays hidden and the
    // face undimmed.
    if (ads == nullptr) {
        return {};
    }
    switch (ads->VideoStatus()) {
    case AdManager::eVideoStatus::READY:
        return {};
    case AdManager::eVideoStatus::LOADING:
        return GameText("video.loading");
    case AdManager::eVideoStatus::NONE:
        return GameText("video.none");
    }
    return {};
}

void VideoButton::SayWhy(engine::SceneObject& parent, engine::Vec2 at) {
    const std::string why = StatusText();
    if (!why.empty()) {
        Toast::Show(parent, why, at);
    }
}

std::string VideoButton::PlateText(const engine::SceneObject& button) {
    const VideoButton* keeper = button.GetComponent<VideoButton>();
    const engine::SceneObject* plate = keeper != nullptr ? keeper->mPlate.Get() : nullptr;
    const engine::Label* line = keeper != nullptr ? keeper->mLine.Get() : nullptr;
    return plate != nullptr && line != nullptr && plate->IsActiveSelf() ? line->mText : std::string();
}

void VideoButton::OnActivate() {
    const engine::Vec2 size = Transform().Size();
    // A low button (a list row's) keeps its upper half clear.
    const float height = std::min(cPlateHeight, size.y / 2.0f);
    engine::Image& plate = engine::Layout::Picture(Object(), cPlateName, HudAssets::cToastSprite,
                                                   {0.0f, -size.y / 2.0f + height / 2.0f}, {size.x * 0.92f, height});
    engine::Label& line = engine::Layout::Text(plate.Object(), "Text", "", cFontSize, engine::Color::White(), {},
                                               {size.x * 0.86f, height});
    line.mBold = true;
    line.mShrinkToFit = true;
    mPlate.Reset(&plate.Object());
    mLine.Reset(&line);
    Refresh();
}

void VideoButton::OnFrame() { Refresh(); }

void VideoButton::Refresh() {
    const std::string text = StatusText();
    // mShown starts as "?", so the first Refresh goes through even when the text is empty, and
    // hides the plate.
    if (text == mShown) {
        return;
    }
    mShown = text;
    if (engine::Label* line = mLine.Get()) {
        line->mText = text;
    }
    if (engine::SceneObject* plate = mPlate.Get()) {
        plate->SetActive(!text.empty());
    }
    // The face greys a little while no video is there to play.
    if (engine::Image* face = Object().GetComponent<engine::Image>()) {
        face->mColor = text.empty() ? engine::Color::White() : engine::Color{0.75f, 0.75f, 0.75f, 1.0f};
    }
}
