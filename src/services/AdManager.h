#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "foundation/SceneSingleton.h"
#include "services/RewardedVideoService.h"

#include <functional>
#include <string>

/// The game's one door to rewarded videos: keeps a video loaded, shows it on request and passes
/// the reward to the caller's receiver, reloading after every use and retrying once a second
/// while the network is unreachable.
///
/// The reward contract: the receiver given to Show runs at most once for the video that Show put
/// on screen, and only when the service reports the reward; never when no video was ready, when
/// the video failed, or when the player closed it early. A caller that holds something for the
/// reward while the video plays (a parking slot, say) also gives a dismissal receiver: it runs
/// once when that video ends without a reward (closed early, failed, replaced by a later Show).
///
/// One manager serves the whole process: the first one keeps itself across scene changes, a later
/// one removes itself. Callers reach it through `instance`.
class AdManager : public SceneSingleton<AdManager> {
public:
    static constexpr const char* cTestDevice = "SIMULATOR"; ///< the emulator, sent test videos only
    static constexpr float cRetrySeconds = 1.0f;            ///< between looks at the network after a failure

    /// The manager of the process, or empty.
    static engine::Ref<AdManager> sInstance;

    AdManager();

    /// With a video loaded: keeps `handler` as the receiver of the next reward and `dismissed` as
    /// the receiver of its end without one (replacing earlier ones, whose dismissal then runs),
    /// shows the video and answers true. Without one: nothing at all, and false.
    bool Show(std::function<void()> handler, std::function<void()> dismissed = {});
    /// Asks the service for a video with a new request.
    void RequestRewardBasedVideo();

    /// What a video button can promise now: a video is ready, one is being asked for, or the
    /// last answer was that there is none (no fill, no network) and the next try has not
    /// brought one yet.
    enum class eVideoStatus { READY, LOADING, NONE };
    eVideoStatus VideoStatus() const;

    // Handlers of the service's events (registered once per process) -----------------------------
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad();
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    const std::string& AdUnitId() const { return mAdUnitId; }
    /// A receiver is kept for the next reward.
    bool HasRewardedHandler() const { return static_cast<bool>(mRewardedHandler); }

protected:
    void OnFirstFrame() override;

private:
    /// After a failure or a reward: every second, once the network is reachable, a new request.
    engine::Routine _waitConnectReward();

    std::string mAdUnitId; ///< the build's rewarded-video unit (never shown to the player)
    AdRequest mAdRequest;
    engine::Ref<RewardedVideoService> mRewardBasedVideo;
    /// Runs the dismissal receiver of the video on screen, if it has one, and forgets it.
    void Dismiss();

    bool mLastLoadFailed = false;            ///< the latest answer to a load was a failure
    std::function<void()> mRewardedHandler;  ///< replaced by each Show; kept after use
    std::function<void()> mDismissedHandler; ///< of the video on screen; cleared by its reward or end
    static bool sRewardBasedEventHandlersSet;
};
