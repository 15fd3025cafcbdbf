/*
 * Plays the video as a timed card: OnFrame adds up frame time until cLength, rolls the trains and
 * rewrites the texts, and Close tells the service whether the end was reached. SetLayout supplies
 * the widgets and SetService the receiver of the reports. mFinished is set once and decides the
 * texts, the close control's colour and the reward. mReported lets a single closing report out,
 * whether the card goes through Close or is destroyed some other way.
 */
#include "services/VideoCard.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Slider.h"
#include "foundation/GameText.h"
#include "hud/SoundManager.h"
#include "services/RewardedVideoService.h"
#include "services/ServicesAssets.h"

#include <algorithm>
#include <cmath>
#include <string>

void VideoCard::SetLayout(const Layout& layout) {
    mTrains.clear();
    mTrainStart.clear();
    for (engine::Image* train : layout.mTrains) {
        mTrains.emplace_back(train);
        // OnFrame works out each place from this start and the shared mRolled, so the trains keep
        // their spacing.
        mTrainStart.push_back(train->Transform().AnchoredPosition().x);
    }
    mCountdown.Reset(layout.mCountdown);
    mStatus.Reset(layout.mStatus);
    mProgress.Reset(layout.mProgress);
    mClose.Reset(layout.mClose);
}

void VideoCard::SetService(RewardedVideoService& service) { mService.Reset(&service); }

float VideoCard::Remaining() const { return std::max(0.0f, cLength - mElapsed); }

void VideoCard::OnActivate() {
    SoundManager::Instance()->PlaySE(ServicesAssets::cVideoOpenSound);
    SoundManager::Instance()->PlaySE(ServicesAssets::cVideoDepartSound);
    ShowTexts();
}

void VideoCard::ShowTexts() {
    if (engine::Label* countdown = mCountdown.Get()) {
        if (mFinished) {
            countdown->mText = GameText("video.earned");
        } else {
            // Rounded up: 4.2 seconds left shows 5. The small subtraction keeps a rounding error
            // from adding a second, so 5.00005 shows 5 and not 6.
            const int seconds = static_cast<int>(std::ceil(Remaining() - 1e-4f));
            countdown->mText = GameText("video.countdown", {std::to_string(seconds)});
        }
    }
    if (engine::Label* status = mStatus.Get()) {
        status->mText = mFinished ? GameText("video.close_to_collect") : GameText("video.watch_to_end");
    }
    if (engine::Slider* progress = mProgress.Get()) {
        progress->SetValue(std::min(1.0f, mElapsed / cLength));
    }
    if (engine::Image* close = mClose.Get()) {
        // Dimmed while closing would forfeit the reward.
        close->mColor = mFinished ? engine::Color::White() : engine::Color::White().WithAlpha(0.55f);
    }
}

void VideoCard::OnFrame() {
    if (!mFinished) {
        mElapsed += GetEngine().DeltaTime();
        // Summed frame times carry rounding errors, so the end counts as reached a hair early;
        // setting mElapsed to cLength then makes Remaining exactly 0 and the bar full.
        if (mElapsed >= cLength - 1e-4f) {
            mElapsed = cLength;
            mFinished = true;
            SoundManager::Instance()->PlaySE(ServicesAssets::cVideoRewardSound);
        }
    }
    // The trains keep rolling after the end, until the card is closed.
    // Kept within one span: a card left open for hours moves its trains as evenly as a new one.
    mRolled = std::fmod(mRolled + GetEngine().DeltaTime() * cTrainSpeed, cTrackSpan);
    for (std::size_t i = 0; i < mTrains.size(); ++i) {
        if (engine::Image* train = mTrains[i].Get()) {
            engine::RectTransform& t = train->Transform();
            // Wraps x into the span centred on 0. With a span of 1000, a start of 400 and 200
            // rolled, the sum 1100 wraps to 100 and x is -400: the train leaves on the right and
            // returns on the left.
            const float x = std::fmod(mTrainStart[i] + mRolled + cTrackSpan * 0.5f, cTrackSpan) - cTrackSpan * 0.5f;
            t.SetAnchoredPosition(engine::Vec2{x, t.AnchoredPosition().y});
        }
    }
    ShowTexts();
}

void VideoCard::Close() {
    if (mReported) {
        return;
    }
    // Set before the object is destroyed, so OnDestroyed does not follow with a second report that
    // says unfinished.
    mReported = true;
    SoundManager::Instance()->PlaySE(ServicesAssets::cVideoCloseSound);
    if (RewardedVideoService* service = mService.Get()) {
        service->ReportClosed(*this, mFinished);
    }
    GetEngine().Destroy(Object());
}

void VideoCard::OnAppPause(bool paused) {
    if (paused && !mReported) {
        if (RewardedVideoService* service = mService.Get()) {
            service->ReportLeftApplication(*this);
        }
    }
}

void VideoCard::OnDestroyed() {
    // Removed without its close control (the scene changed): the video ends without a reward.
    if (!mReported) {
        mReported = true;
        if (RewardedVideoService* service = mService.Get()) {
            service->ReportClosed(*this, false);
        }
    }
}
