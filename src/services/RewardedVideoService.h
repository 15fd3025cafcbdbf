#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class Engine;
}

class VideoCard;

/// One load request of a rewarded video.
struct AdRequest {
    std::vector<std::string> mTestDevices; ///< devices that are sent test videos only
};

/// The rewarded-video service of the platform: our own stand-in for a phone's ad network, with no
/// network, account or third-party code behind it. A load request delivers a video after a short
/// delay (or fails: no fill, no network); showing it puts up a full-screen promotion card of the
/// game's trains with a countdown, which pays its reward only when the player closes it after the
/// end.
///
/// Like a real ad network it works on a thread of its own: loads are resolved and every event is
/// raised there, then handed to the frame loop (Engine::PostToMainThread), so subscribers always
/// run on the main thread at the start of a frame. The network's clock is the frame loop: each
/// frame the service hands the worker one tick and waits for it, so a load takes exactly
/// cLoadFrames frames and headless runs repeat exactly.
///
/// One service exists per running engine, on a persistent object created on first use (Shared()).
/// Subscriptions belong to the process, as a platform's do: they outlive any one engine.
class RewardedVideoService : public engine::Component {
public:
    /// What the simulated network answers to a load.
    enum class eFill {
        READY,   ///< a video comes
        NONE,    ///< the network is up but has no video to give ("no fill")
        OFFLINE, ///< the network cannot be reached
    };
    enum class eEvent { LOADED, FAILED_TO_LOAD, OPENING, STARTED, REWARDED, CLOSED, LEFT_APPLICATION };
    static constexpr int cEventCount = 7;

    static constexpr int cLoadFrames = 30; ///< frames a load takes to succeed or fail (half a second)

    using Handler = std::function<void()>;
    using Subscription = std::uint64_t;

    ~RewardedVideoService() override;

    /// The shared rewarded-video object of the running engine, created on first use. Like every
    /// other call of the service, main thread only.
    static RewardedVideoService& Shared();
    /// The shared object if one exists (nothing is created).
    static RewardedVideoService* Existing();

    /// Adds a subscriber to an event; it runs on the main thread. Main thread only.
    static Subscription Subscribe(eEvent event, Handler handler);
    static void Unsubscribe(Subscription subscription);

    /// Asks for a video; the answer (LOADED or FAILED_TO_LOAD) comes cLoadFrames frames later. A
    /// new request while one is under way starts it again. An empty unit id fails.
    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    /// A video has arrived (its LOADED event was delivered) and has not been shown yet.
    bool IsLoaded() const { return mLoaded; }
    /// Puts the loaded video on screen. Without a loaded video, or while one shows, nothing happens.
    void Show();
    /// The video card is on screen.
    bool IsShowing() const { return mCard.Get() != nullptr; }
    VideoCard* Card() const { return mCard.Get(); }
    /// Loads asked of the service so far.
    int Requests() const { return mRequests; }

    /// Sets what the network answers from now on; OFFLINE also makes the engine's reachability
    /// query answer "not reachable".
    void SetFill(eFill fill);
    eFill Fill() const { return mFill; }

    // Reports of the video card -----------------------------------------------------------------
    /// The player closed the card, after the end of the video (finished) or before it.
    void ReportClosed(const VideoCard& card, bool finished);
    /// The application went to the background while the video was showing.
    void ReportLeftApplication(const VideoCard& card);

    /// The thread the service raises its events on (the default id until the first request).
    std::thread::id WorkerThread() const;
    /// The threads the events so far were raised on, in order; for checking the hand-over.
    std::vector<std::thread::id> RaisedOn() const;

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    enum class eJob { LOAD, TICK, SHOW, CLOSE, CLOSE_FINISHED, LEFT };
    struct Job {
        eJob mKind = eJob::TICK;
        eFill mFill = eFill::READY; ///< what the network answers at this moment
        bool mValidUnit = true;     ///< the load named an ad unit
    };

    /// Runs one job on the worker and waits until it is done (main thread).
    void Submit(Job job);
    void WorkerLoop();
    /// Worker thread: one job.
    void Process(const Job& job);
    /// Worker thread: hands the event to the frame loop.
    void Raise(eEvent event);
    /// Main thread: the event arrived at the frame loop.
    void Deliver(eEvent event);
    void StopWorker();

    // Main thread only.
    engine::Engine* mEngine = nullptr;
    engine::Ref<RewardedVideoService> mSelf;
    engine::Ref<VideoCard> mCard;
    eFill mFill = eFill::READY;
    bool mLoaded = false;
    int mRequests = 0;
    /// Whether a load is under way, as of the last job handed over: jobs change it only while
    /// Submit waits for them, so the frame reads this copy instead of taking the lock.
    bool mLoadPending = false;

    // Shared with the worker, under mMutex.
    mutable std::mutex mMutex;
    std::condition_variable mWake; ///< a job is waiting, or the worker is to stop
    std::condition_variable mDone; ///< a job was finished
    std::deque<Job> mJobs;
    std::uint64_t mSubmitted = 0;
    std::uint64_t mProcessed = 0;
    bool mStop = false;
    int mPendingFrames = 0; ///< frames until the load under way is answered; 0 when none is
    bool mPendingValid = true;
    std::vector<std::thread::id> mRaisedOn;
    std::thread mWorker;
};

const char* ToString(RewardedVideoService::eEvent event);
