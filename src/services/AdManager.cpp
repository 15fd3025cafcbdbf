/*
 * Keeps a rewarded video loaded and routes the service's events to the manager held in sInstance.
 * The first frame fills that slot if it is empty and requests a video; Show stores the caller's
 * two receivers and plays it, and later events run one or the other. A close reloads at once if
 * nothing is loaded, while a failure or a reward goes through the waiting routine.
 */
#include "services/AdManager.h"

#include "engine/Engine.h"

#ifndef RAILYARD_AD_UNIT_ID
#define RAILYARD_AD_UNIT_ID "railyard-rewarded-1"
#endif

engine::Ref<AdManager> AdManager::sInstance;
bool AdManager::sRewardBasedEventHandlersSet = false;

AdManager::AdManager() : mAdUnitId(RAILYARD_AD_UNIT_ID) {}

void AdManager::OnFirstFrame() {
    if (!sInstance) {
        sInstance.Reset(this);
        Object().MarkPersistent();
    } else if (sInstance.Get() != this) {
        GetEngine().Destroy(*this);
    }
    RequestRewardBasedVideo();
}

void AdManager::RequestRewardBasedVideo() {
    RewardedVideoService& video = RewardedVideoService::Shared();
    mRewardBasedVideo.Reset(&video);
    mAdRequest = AdRequest{{cTestDevice}};
    // Each retry comes through here again, so the static flag keeps the handlers from being
    // subscribed a second time, which could run the reward receiver twice.
    if (!sRewardBasedEventHandlersSet) {
        // The handlers reach whichever manager serves the process when the event arrives.
        using eEvent = RewardedVideoService::eEvent;
        auto forward = [](void (AdManager::*handler)()) {
            return [handler] {
                if (AdManager* manager = sInstance.Get()) {
                    (manager->*handler)();
                }
            };
        };
        RewardedVideoService::Subscribe(eEvent::LOADED, forward(&AdManager::HandleRewardBasedVideoLoaded));
        RewardedVideoService::Subscribe(eEvent::FAILED_TO_LOAD,
                                        forward(&AdManager::HandleRewardBasedVideoFailedToLoad));
        RewardedVideoService::Subscribe(eEvent::OPENING, forward(&AdManager::HandleRewardBasedVideoOpened));
        RewardedVideoService::Subscribe(eEvent::STARTED, forward(&AdManager::HandleRewardBasedVideoStarted));
        RewardedVideoService::Subscribe(eEvent::REWARDED, forward(&AdManager::HandleRewardBasedVideoRewarded));
        RewardedVideoService::Subscribe(eEvent::CLOSED, forward(&AdManager::HandleRewardBasedVideoClosed));
        RewardedVideoService::Subscribe(eEvent::LEFT_APPLICATION,
                                        forward(&AdManager::HandleRewardBasedVideoLeftApplication));
        sRewardBasedEventHandlersSet = true;
    }
    video.LoadAd(mAdRequest, mAdUnitId);
}

bool AdManager::Show(std::function<void()> handler, std::function<void()> dismissed) {
    RewardedVideoService* video = mRewardBasedVideo.Get();
    if (video == nullptr || !video->IsLoaded()) {
        return false;
    }
    // Must come before the new receivers are stored, or it would run the new caller's own
    // dismissal.
    Dismiss(); // an earlier caller's video is now someone else's: its reward will not come
    mRewardedHandler = std::move(handler);
    mDismissedHandler = std::move(dismissed);
    video->Show();
    // A caller refused here has had its dismissal run; one refused above has not, as its receivers
    // were never stored.
    if (!video->IsShowing()) {
        Dismiss(); // the service could not put it on screen (one error line said why)
        return false;
    }
    return true;
}

void AdManager::Dismiss() {
    if (mDismissedHandler) {
        // Moved out first: the receiver may well show another video.
        std::function<void()> dismissed = std::move(mDismissedHandler);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly, and
        // before the call, so that a Show made by the receiver can store its own.
        mDismissedHandler = nullptr;
        dismissed();
    }
}

AdManager::eVideoStatus AdManager::VideoStatus() const {
    const RewardedVideoService* video = mRewardBasedVideo.Get();
    if (video != nullptr && video->IsLoaded()) {
        return eVideoStatus::READY;
    }
    // A failure stands until a load succeeds, so a retry under way still answers NONE.
    return mLastLoadFailed ? eVideoStatus::NONE : eVideoStatus::LOADING;
}

void AdManager::HandleRewardBasedVideoLoaded() { mLastLoadFailed = false; }

void AdManager::HandleRewardBasedVideoFailedToLoad() {
    mLastLoadFailed = true;
    StartRoutine(_waitConnectReward());
}

void AdManager::HandleRewardBasedVideoOpened() {}

void AdManager::HandleRewardBasedVideoStarted() {}

void AdManager::HandleRewardBasedVideoRewarded() {
    mDismissedHandler = nullptr; // rewarded: the video did not end empty-handed
    if (mRewardedHandler) {
        mRewardedHandler();
    }
    StartRoutine(_waitConnectReward());
}

void AdManager::HandleRewardBasedVideoClosed() {
    Dismiss(); // closed without a reward (a reward comes before the close and clears it)
    RewardedVideoService* video = mRewardBasedVideo.Get();
    if (video != nullptr && !video->IsLoaded()) {
        video->LoadAd(mAdRequest, mAdUnitId);
    }
}

void AdManager::HandleRewardBasedVideoLeftApplication() {}

// The wait comes first, even with the network up. If it is gone for 2.5 seconds, the looks at
// about 1 and 2 seconds fail and the one at about 3 makes the request.
engine::Routine AdManager::_waitConnectReward() {
    for (;;) {
        co_await engine::WaitSeconds{cRetrySeconds};
        if (GetEngine().GetNetworkReachability() != engine::NetworkReachability::NotReachable) {
            RequestRewardBasedVideo();
            co_return;
        }
    }
}
