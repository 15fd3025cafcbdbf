/*
 * Keeps a rewarded video loaded and passes its reward to the receiver that Show was given. The
 * first manager to reach its first frame claims `instance`, and the service's events find the
 * manager through that reference. A load is asked for on the first frame and again after a
 * failure, a reward or a close. Failures and rewards go through a routine that waits for the
 * network, while a close asks for the next video at once.
 */
#include "services/AdManager.h"

#include "engine/Engine.h"

#ifndef RAILYARD_AD_UNIT_ID
#define RAILYARD_AD_UNIT_ID "railyard-rewarded-1"
#endif

engine::Ref<AdManager> AdManager::instance;
// Static because the subscriptions belong to the process: a later manager that subscribed again
// would have its handlers run twice for one event, paying a reward twice.
bool AdManager::rewardBasedEventHandlersSet = false;

AdManager::AdManager() : adUnitId(RAILYARD_AD_UNIT_ID) { WantsFirstFrame(); }

void AdManager::OnFirstFrame() {
    if (!instance) {
        instance.Reset(this);
        Object().MarkPersistent();
    } else if (instance.Get() != this) {
        GetEngine().Destroy(*this);
    }
    RequestRewardBasedVideo();
}

void AdManager::RequestRewardBasedVideo() {
    RewardedVideoService& video = RewardedVideoService::Shared();
    rewardBasedVideo.Reset(&video);
    adRequest = AdRequest{{cTestDevice}};
    if (!rewardBasedEventHandlersSet) {
        // The handlers reach whichever manager serves the process when the event arrives.
        using eEvent = RewardedVideoService::eEvent;
        auto forward = [](void (AdManager::*handler)()) {
            return [handler] {
                if (AdManager* manager = instance.Get()) {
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
        rewardBasedEventHandlersSet = true;
    }
    video.LoadAd(adRequest, adUnitId);
}

void AdManager::Show(std::function<void()> handler) {
    RewardedVideoService* video = rewardBasedVideo.Get();
    // Returns before the receiver is stored, so a refused request leaves the earlier receiver in
    // place.
    if (video == nullptr || !video->IsLoaded()) {
        return;
    }
    rewardedHandler = std::move(handler);
    video->Show();
}

void AdManager::HandleRewardBasedVideoLoaded() {}

void AdManager::HandleRewardBasedVideoFailedToLoad() { StartRoutine(_waitConnectReward()); }

void AdManager::HandleRewardBasedVideoOpened() {}

void AdManager::HandleRewardBasedVideoStarted() {}

void AdManager::HandleRewardBasedVideoRewarded() {
    if (rewardedHandler) {
        rewardedHandler();
    }
    StartRoutine(_waitConnectReward());
}

void AdManager::HandleRewardBasedVideoClosed() {
    RewardedVideoService* video = rewardBasedVideo.Get();
    // The service clears its loaded state when the video opens, so after a showing this asks for
    // the next one, whether or not the reward was earned.
    if (video != nullptr && !video->IsLoaded()) {
        video->LoadAd(adRequest, adUnitId);
    }
}

void AdManager::HandleRewardBasedVideoLeftApplication() {}

engine::Routine AdManager::_waitConnectReward() {
    for (;;) {
        // Waits before the first look as well, so a failure with the network up (no fill) is
        // retried about a second later, not in the same frame.
        co_await engine::WaitSeconds{cRetrySeconds};
        if (GetEngine().GetNetworkReachability() != engine::NetworkReachability::NotReachable) {
            RequestRewardBasedVideo();
            co_return;
        }
    }
}
