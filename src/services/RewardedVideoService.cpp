/*
 * Turns calls on the main thread into jobs for one worker thread, and the worker's answers into
 * events for the subscribers. Submit queues a job and blocks until WorkerLoop has run it through
 * Process. Along the way Raise posts events back to the main thread, where Deliver updates mLoaded
 * and runs the handlers, so a call such as Show returns before its own events are delivered. The
 * service has to come from Shared, since Submit ignores jobs while mEngine is null; after
 * StopWorker it ignores them for good.
 */
#include "services/RewardedVideoService.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/ServicesAssets.h"
#include "services/VideoCard.h"

#include <algorithm>
#include <utility>

namespace {

struct Subscriber {
    RewardedVideoService::Subscription mId = 0;
    RewardedVideoService::eEvent mEvent = RewardedVideoService::eEvent::LOADED;
    RewardedVideoService::Handler mHandler;
};

/// The process's subscribers, in subscription order (main thread only).
std::vector<Subscriber>& Subscribers() {
    static std::vector<Subscriber> subscribers;
    return subscribers;
}

engine::Ref<RewardedVideoService>& SharedSlot() {
    static engine::Ref<RewardedVideoService> slot;
    return slot;
}

} // namespace

const char* ToString(RewardedVideoService::eEvent event) {
    switch (event) {
    case RewardedVideoService::eEvent::LOADED:
        return "loaded";
    case RewardedVideoService::eEvent::FAILED_TO_LOAD:
        return "failed to load";
    case RewardedVideoService::eEvent::OPENING:
        return "opening";
    case RewardedVideoService::eEvent::STARTED:
        return "started";
    case RewardedVideoService::eEvent::REWARDED:
        return "rewarded";
    case RewardedVideoService::eEvent::CLOSED:
        return "closed";
    case RewardedVideoService::eEvent::LEFT_APPLICATION:
        return "left application";
    }
    return "?";
}

RewardedVideoService::~RewardedVideoService() { StopWorker(); }

RewardedVideoService& RewardedVideoService::Shared() {
    if (RewardedVideoService* live = SharedSlot().Get()) {
        return *live;
    }
    engine::Engine& engine = engine::Engine::Current();
    engine::SceneObject& object = engine.CreateObject("RewardedVideoService");
    object.MarkPersistent();
    RewardedVideoService& service = object.AddComponent<RewardedVideoService>();
    service.mEngine = &engine;
    // Every event the worker posts carries a copy of mSelf, so it has to be set before the first
    // job can start the worker.
    service.mSelf.Reset(&service);
    SharedSlot().Reset(&service);
    return service;
}

RewardedVideoService* RewardedVideoService::Existing() { return SharedSlot().Get(); }

RewardedVideoService::Subscription RewardedVideoService::Subscribe(eEvent event, Handler handler) {
    static Subscription next = 0;
    // Ids count up from 1, which leaves 0 as the value of an unset Subscriber::mId. Appending
    // keeps delivery in subscription order.
    Subscribers().push_back(Subscriber{++next, event, std::move(handler)});
    return next;
}

void RewardedVideoService::Unsubscribe(Subscription subscription) {
    std::erase_if(Subscribers(), [subscription](const Subscriber& s) { return s.mId == subscription; });
}

// Main thread ---------------------------------------------------------------------------------

void RewardedVideoService::LoadAd(const AdRequest& /*request*/, const std::string& adUnitId) {
    ++mRequests;
    // The job carries a copy of mFill, so the worker need not read a main-thread field. An empty
    // unit id still makes a full load, which fails only when its frames have run out.
    Submit(Job{eJob::LOAD, mFill, !adUnitId.empty()});
}

void RewardedVideoService::Show() {
    // mLoaded stays true until OPENING is delivered; until then it is IsShowing, true as soon as
    // mCard is set, that stops a second Show.
    if (!mLoaded || IsShowing()) {
        return;
    }
    // A top-level object made last: it covers the whole screen, windows opened later included,
    // as a platform's full-screen video covers the application.
    engine::SceneObject* card = GetEngine().Instantiate(ServicesAssets::cVideoCardTemplate);
    VideoCard* video = card != nullptr ? card->GetComponent<VideoCard>() : nullptr;
    if (video == nullptr) {
        engine::Log::Error("the video card cannot be shown: no template " +
                           std::string(ServicesAssets::cVideoCardTemplate));
        return;
    }
    video->SetService(*this);
    mCard.Reset(video);
    Submit(Job{eJob::SHOW, mFill, true});
}

void RewardedVideoService::SetFill(eFill fill) {
    // A load already under way is affected too, because each TICK carries the fill of its own
    // frame: asked for under READY and switched to NONE after 10 ticks, it fails at tick 30.
    mFill = fill;
    GetEngine().SetNetworkReachability(fill == eFill::OFFLINE ? engine::NetworkReachability::NotReachable
                                                              : engine::NetworkReachability::Reachable);
}

void RewardedVideoService::ReportClosed(const VideoCard& card, bool finished) {
    if (mCard.Get() != &card) {
        return; // not the video on screen
    }
    mCard.Reset();
    Submit(Job{finished ? eJob::CLOSE_FINISHED : eJob::CLOSE, mFill, true});
}

void RewardedVideoService::ReportLeftApplication(const VideoCard& card) {
    if (mCard.Get() == &card) {
        Submit(Job{eJob::LEFT, mFill, true});
    }
}

void RewardedVideoService::OnFrame() {
    // With no load under way no tick is sent, so idle frames do not wait for the worker.
    if (mLoadPending) {
        Submit(Job{eJob::TICK, mFill, true});
    }
}

void RewardedVideoService::OnDestroyed() { StopWorker(); }

void RewardedVideoService::Submit(Job job) {
    std::unique_lock<std::mutex> lock(mMutex);
    if (mStop || mEngine == nullptr || std::this_thread::get_id() == mWorker.get_id()) {
        return; // stopped, never attached, or asked from the worker itself (it would wait for itself)
    }
    if (!mWorker.joinable()) {
        mWorker = std::thread([this] { WorkerLoop(); });
    }
    mJobs.push_back(job);
    // Tickets number the jobs: if four were submitted before, this one is 5 and the wait ends once
    // mProcessed reaches 5. The wait releases mMutex meanwhile, which the worker needs to take the
    // job.
    const std::uint64_t ticket = ++mSubmitted;
    mWake.notify_one();
    // Waiting makes the network's timing a function of the frames alone.
    mDone.wait(lock, [&] { return mProcessed >= ticket; });
    mLoadPending = mPendingFrames > 0;
}

void RewardedVideoService::StopWorker() {
    {
        // The inner block frees mMutex before the join: the worker must take it to see mStop, so
        // joining with it held would never end. A second call, from the destructor after
        // OnDestroyed, finds nothing left to join.
        const std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    if (mWorker.joinable()) {
        mWorker.join();
    }
}

void RewardedVideoService::Deliver(eEvent event) {
    // mLoaded changes before the handlers run, so a LOADED handler can call Show straight away.
    if (event == eEvent::LOADED) {
        mLoaded = true;
    } else if (event == eEvent::OPENING) {
        mLoaded = false; // the video is used up once it is on screen
    }
    // A copy: a subscriber may subscribe or unsubscribe.
    const std::vector<Subscriber> subscribers = Subscribers();
    // The list is fixed for this event: a handler removed by an earlier one still runs this time,
    // and one added now waits for the next event.
    for (const Subscriber& subscriber : subscribers) {
        if (subscriber.mEvent == event && subscriber.mHandler) {
            subscriber.mHandler();
        }
    }
}

std::thread::id RewardedVideoService::WorkerThread() const {
    const std::lock_guard<std::mutex> lock(mMutex);
    return mWorker.get_id();
}

std::vector<std::thread::id> RewardedVideoService::RaisedOn() const {
    const std::lock_guard<std::mutex> lock(mMutex);
    return mRaisedOn;
}

// Worker thread -------------------------------------------------------------------------------

void RewardedVideoService::WorkerLoop() {
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mWake.wait(lock, [&] { return mStop || !mJobs.empty(); });
        // mStop alone does not end the loop; jobs still queued are processed first.
        if (mJobs.empty()) {
            return; // stopping, nothing left to do
        }
        const Job job = mJobs.front();
        mJobs.pop_front();
        Process(job);
        ++mProcessed;
        mDone.notify_all();
    }
}

void RewardedVideoService::Process(const Job& job) {
    switch (job.mKind) {
    case eJob::LOAD:
        mPendingFrames = cLoadFrames;
        mPendingValid = job.mValidUnit;
        break;
    case eJob::TICK:
        // The 30 frames count down and the tick that reaches 0 gives the answer, once; further
        // ticks fail the first test and leave the counter at 0.
        if (mPendingFrames > 0 && --mPendingFrames == 0) {
            // The answer depends on the network as it is when the load completes.
            Raise(job.mFill == eFill::READY && mPendingValid ? eEvent::LOADED : eEvent::FAILED_TO_LOAD);
        }
        break;
    case eJob::SHOW:
        Raise(eEvent::OPENING);
        Raise(eEvent::STARTED);
        break;
    case eJob::CLOSE_FINISHED:
        Raise(eEvent::REWARDED);
        Raise(eEvent::CLOSED);
        break;
    case eJob::CLOSE:
        Raise(eEvent::CLOSED);
        break;
    case eJob::LEFT:
        Raise(eEvent::LEFT_APPLICATION);
        break;
    }
}

void RewardedVideoService::Raise(eEvent event) {
    // mMutex is held by WorkerLoop; the engine's queue has its own lock.
    mRaisedOn.push_back(std::this_thread::get_id());
    // Captures the reference and not this: the event may run after the service is gone, in which
    // case Get gives null and the event is dropped.
    mEngine->PostToMainThread([self = mSelf, event] {
        if (RewardedVideoService* service = self.Get()) {
            service->Deliver(event);
        }
    });
}
