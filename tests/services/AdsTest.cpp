/*
 * Follows a rewarded video from the load request through showing and watching to the receiver's
 * reward, or to no reward when it is closed early. The service raises its events on a worker
 * thread and they are handled on the main thread, where AdManager reacts and asks for the next
 * video. Scripted "ads" commands decide whether a video can load and how a shown one ends. The
 * tests then compare receiver calls, request counts and the texts on the video button.
 */
#include "hud/Toast.h"
#include "services/AdManager.h"
#include "services/RewardedVideoService.h"
#include "services/VideoButton.h"
#include "services/VideoCard.h"
#include "support/GameFixture.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

using eEvent = RewardedVideoService::eEvent;

// The helpers share one running game. Most tests first wait for a video, because Show without a
// loaded one drops its receiver.
class AdsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1); // the manager's first frame asks for the first video
    }
    RewardedVideoService& Video() { return RewardedVideoService::Shared(); }
    AdManager& Ads() { return *AdManager::sInstance; }
    /// Runs frames until a video is loaded; fails the test after `limit` frames.
    void WaitForVideo(int limit = 200) {
        // A look at the network comes at most a second after a failure and a load takes half a
        // second, so about 90 frames are needed and 200 leaves room.
        for (int i = 0; i < limit && !Video().IsLoaded(); ++i) {
            Frames(1);
        }
        // ASSERT_TRUE returns from this helper only. The calling test carries on after a failure
        // here.
        ASSERT_TRUE(Video().IsLoaded());
    }
    /// A receiver that counts its calls.
    std::function<void()> Counter(int& calls) {
        // The count is captured by reference, so the caller's variable must outlive any call of
        // the receiver.
        return [&calls] { ++calls; };
    }
};

TEST_F(AdsTest, EventsAreRaisedOnTheServiceThreadAndHandledOnTheMainThread) {
    // A probe on every event, beside the manager's own handlers, on the same path.
    std::vector<std::pair<eEvent, std::thread::id>> seen;
    std::vector<RewardedVideoService::Subscription> probes;
    for (int e = 0; e < RewardedVideoService::cEventCount; ++e) {
        const auto event = static_cast<eEvent>(e);
        // `event` is copied because the loop variable ends with its pass, while `seen` is shared
        // by reference. The vector has no lock: appending to it relies on the handlers running on
        // the main thread, which is what is checked below.
        probes.push_back(RewardedVideoService::Subscribe(
            event, [&seen, event] { seen.emplace_back(event, std::this_thread::get_id()); }));
    }
    int rewards = 0;
    WaitForVideo();
    Ads().Show(Counter(rewards));
    // The two shows cover both endings. The first is watched and pays, the second is closed and
    // does not, and "ads none" then makes the following load fail, so the failure event is seen as
    // well.
    Play("frames 10\nbackground\nforeground\nads watch");
    WaitForVideo();
    Ads().Show(Counter(rewards));
    Play("frames 10\nads close\nads none\nframes 200");
    // Subscribe is static and the probes refer to a local vector, so they have to be taken off
    // before the body ends.
    for (const auto probe : probes) {
        RewardedVideoService::Unsubscribe(probe);
    }

    std::set<eEvent> kinds;
    for (const auto& [event, thread] : seen) {
        kinds.insert(event);
        EXPECT_EQ(thread, std::this_thread::get_id()) << ToString(event) << " handled off the main thread";
    }
    // A set keeps one entry for each kind, so its size reaches cEventCount only when no kind is
    // absent.
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(RewardedVideoService::cEventCount)) << "every event was seen";
    EXPECT_EQ(rewards, 1);
    const std::thread::id worker = Video().WorkerThread();
    // A default-constructed id stands for no thread, so this shows that the worker was really
    // started.
    EXPECT_NE(worker, std::thread::id());
    EXPECT_NE(worker, std::this_thread::get_id());
    const auto raisedOn = Video().RaisedOn();
    // The service may have raised events before the probes were added, for example for the load
    // asked for in SetUp, so its record can be longer than `seen` but not shorter.
    ASSERT_GE(raisedOn.size(), seen.size());
    for (const std::thread::id& thread : raisedOn) {
        EXPECT_EQ(thread, worker) << "raised on the service's own thread";
    }
}

TEST_F(AdsTest, ShowWithNothingLoadedNeitherCallsNorKeepsTheReceiver) {
    Play("ads none\nframes 200");
    ASSERT_FALSE(Video().IsLoaded());
    int early = 0;
    Ads().Show(Counter(early));
    // The refused receiver must be dropped at once. If it were kept, the next watched video would
    // pay it as well as, or instead of, its own receiver.
    EXPECT_FALSE(Ads().HasRewardedHandler());
    EXPECT_FALSE(Video().IsShowing());

    // A later video, watched to its end, pays only the receiver given with it.
    Play("ads ready");
    WaitForVideo(200);
    int later = 0;
    Ads().Show(Counter(later));
    Play("ads watch\nframes 120");
    EXPECT_EQ(early, 0);
    EXPECT_EQ(later, 1);
}

TEST_F(AdsTest, TheSecondOfTwoShowsReplacesTheReceiverAndAnEarlyCloseEarnsNothing) {
    WaitForVideo();
    int first = 0;
    int second = 0;
    Ads().Show(Counter(first));
    Ads().Show(Counter(second));
    Frames(1);
    int cards = 0;
    for (const engine::SceneObject* object : Engine().Objects()) {
        // The comparison yields a bool, added as 0 or 1.
        cards += object->Name() == "VideoCard(Clone)";
    }
    EXPECT_EQ(cards, 1) << "one video on screen";
    Play("ads watch\nframes 300");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1) << "once, however long the game runs on";

    // Closed before the end, however close to it: no reward.
    WaitForVideo();
    int closedEarly = 0;
    Ads().Show(Counter(closedEarly));
    // The length in seconds times 60 frames, less 10, closes the video just short of its end.
    Frames(static_cast<int>(VideoCard::cLength * 60) - 10);
    ASSERT_FALSE(Video().Card()->Finished());
    Play("ads close\nframes 300");
    EXPECT_EQ(closedEarly, 0);
    // The earlier receiver is still at one call, so a later video does not pay it again.
    EXPECT_EQ(second, 1);
}

TEST_F(AdsTest, AFailedLoadWithTheNetworkOffRetriesEverySecondUntilItReturns) {
    // 40 frames outlast the half-second load, so a request already under way has ended before the
    // count is noted.
    Play("ads offline\nframes 40");
    EXPECT_EQ(Engine().GetNetworkReachability(), engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(Video().IsLoaded());
    const int failedAfter = Video().Requests();
    // Ten seconds would hold about ten looks at the network, and none of them may turn into a
    // request.
    Frames(600);
    EXPECT_EQ(Video().Requests(), failedAfter) << "no request while the network is unreachable";

    Play("ads ready");
    int frames = 0;
    // The limit of 200 keeps the loop from running forever when no request comes; the checks after
    // it then fail.
    while (Video().Requests() == failedAfter && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(Video().Requests(), failedAfter + 1);
    EXPECT_LE(frames, 61) << "the next look at the network, within a second";
    Frames(RewardedVideoService::cLoadFrames + 1);
    EXPECT_TRUE(Video().IsLoaded());
    EXPECT_EQ(Video().Requests(), failedAfter + 1) << "loaded: no more retries";
}

TEST_F(AdsTest, WithNoFillTheManagerAsksAgainAfterEveryFailure) {
    Play("ads none");
    const int before = Video().Requests();
    // One round is a 30-frame load plus a 60-frame wait, 90 frames in all, and 600 / 90 is between
    // 6 and 7. The bounds of 5 and 7 allow for where in a round the count begins.
    Frames(10 * 60);
    // A load takes half a second and the next look comes a second after the failure.
    EXPECT_GE(Video().Requests() - before, 5);
    EXPECT_LE(Video().Requests() - before, 7);
    EXPECT_FALSE(Video().IsLoaded());
}

TEST_F(AdsTest, ASecondManagerFromALaterSceneRemovesItselfAndTheFirstKeepsServing) {
    AdManager* first = AdManager::sInstance.Get();
    ASSERT_NE(first, nullptr);
    Engine().LoadScene("SampleScene");
    // Gives the second scene's manager time to appear, find the first one in place and remove
    // itself.
    Frames(2);
    EXPECT_EQ(AdManager::sInstance.Get(), first);
    int managers = 0;
    for (const engine::SceneObject* object : Engine().Objects()) {
        managers += object->GetComponent<AdManager>() != nullptr;
    }
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(AdManager::Instance(), first);

    WaitForVideo();
    int rewards = 0;
    // Uses the pointer taken before the scene change, so the surviving manager has to be the same
    // object, still wired to the service.
    first->Show(Counter(rewards));
    Play("ads watch");
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, ACardLeftOpenForHoursStillRollsItsTrainsSmoothly) {
    WaitForVideo();
    int rewards = 0;
    Ads().Show(Counter(rewards));
    // At 60 frames a second this is about 16,667 seconds. A float of that size has steps of 1/512
    // second, some 12 percent of a frame, so a position worked out from such a clock would jerk
    // far beyond the 1 percent allowed below.
    Frames(1'000'000); // four and a half hours: the video has long ended, the card is still up
    const VideoCard* card = Video().Card();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->Finished());
    const engine::RectTransform* train = card->Transform().Find("Promotion/Train0");
    ASSERT_NE(train, nullptr);
    const float perFrame = VideoCard::cTrainSpeed / 60.0f;
    float x = train->AnchoredPosition().x;
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        const float next = train->AnchoredPosition().x;
        // Coming round again, the train goes back by the track's span.
        const float moved = next < x ? next + VideoCard::cTrackSpan - x : next - x;
        ASSERT_NEAR(moved, perFrame, perFrame * 0.01f) << "frame " << frame;
        x = next;
    }
}

TEST_F(AdsTest, AVideoButtonSaysWhyNoVideoPlaysAndATapSaysItToo) {
    Play("press SpeedUpOpen\nframes 15");
    engine::SceneObject& button = *Engine().FindObject("SpeedUpVideo");
    WaitForVideo();
    EXPECT_EQ(VideoButton::PlateText(button), "") << "a video is ready: nothing to say";

    // A video watched halfway and closed: the next one is being asked for, and there is none.
    Play("ads none\npress SpeedUpVideo\nframes 10\nads close\nframes 1");
    EXPECT_EQ(VideoButton::PlateText(button), "Loading video…");
    Play("press SpeedUpVideo\nframes 1");
    EXPECT_FALSE(Video().IsShowing());
    EXPECT_EQ(Toast::Text(button), "Loading video…") << "no dead button: the tap says why";
    // One frame more than a load takes, so the request has failed and the plate changes from
    // loading to none.
    Frames(RewardedVideoService::cLoadFrames + 1);
    EXPECT_EQ(VideoButton::PlateText(button), "No video right now");
    Play("press SpeedUpVideo\nframes 1");
    EXPECT_EQ(Toast::Text(button), "No video right now");
    EXPECT_EQ(AdManager::sInstance->VideoStatus(), AdManager::eVideoStatus::NONE)
        << "a retry under way does not turn it back to loading";

    // Videos come back: the plate goes, and a tap plays one.
    Play("ads ready");
    WaitForVideo();
    // The button needs a frame after the load to take its plate away.
    Frames(1);
    EXPECT_EQ(VideoButton::PlateText(button), "");
    Play("press SpeedUpVideo\nframes 1");
    EXPECT_TRUE(Video().IsShowing());
}

} // namespace
