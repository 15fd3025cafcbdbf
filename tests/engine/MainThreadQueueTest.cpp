/*
 * Checks that work posted from a second thread waits for the next Step, runs there on the main
 * thread in posting order and comes before the components' frame calls. Posted work and a
 * component write into one record, whose order is then compared.
 */
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

/// Writes "frame" into a shared record on every per-frame call.
class FrameRecorder : public engine::Component {
public:
    explicit FrameRecorder(std::vector<std::string>& record) : mRecord(record) {}

protected:
    void OnFrame() override { mRecord.push_back("frame"); }

private:
    std::vector<std::string>& mRecord;
};

TEST(MainThreadQueueTest, WorkPostedFromAnotherThreadRunsOnTheMainThreadAtTheStartOfTheNextFrame) {
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform, engine::Engine::Options{});
    std::vector<std::string> record;
    engine.CreateObject("Recorder").AddComponent<FrameRecorder>(record);
    // Gets the recorder's first frame out of the way, so the record starts empty.
    engine.Step();
    record.clear();

    bool onMain = false;
    std::thread other([&] {
        engine.PostToMainThread([&] {
            onMain = engine.IsMainThread();
            record.push_back("first");
            // Posted while the queue runs: it waits for the next frame.
            engine.PostToMainThread([&] { record.push_back("again"); });
        });
        engine.PostToMainThread([&] { record.push_back("second"); });
    });
    // The record has no lock: joining first ensures the other thread is done before the main
    // thread goes on.
    other.join();
    EXPECT_TRUE(record.empty()) << "nothing runs between frames";
    engine.Step();
    EXPECT_EQ(record, (std::vector<std::string>{"first", "second", "frame"}));
    EXPECT_TRUE(onMain);
    engine.Step();
    EXPECT_EQ(record, (std::vector<std::string>{"first", "second", "frame", "again", "frame"}));
}

} // namespace
