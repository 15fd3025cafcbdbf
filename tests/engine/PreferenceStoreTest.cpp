/*
 * Runs PreferenceStore against real files on disk: values stay in memory until Flush writes them
 * as one JSON object, a damaged file is moved aside, and a failed flush leaves the previous file
 * as it was. Each test gets an empty folder from the fixture, which also swaps the log sink so
 * that error lines land in mErrors, where tests count them. What was saved is checked through a
 * second store on the same path, because the first would answer from its memory.
 */
#include "engine/PreferenceStore.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. Binary mode keeps the bytes as given, so a set-aside copy can
// be compared byte for byte.
void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id separates test runs going on at the same time, the test name the tests
        // within one run.
        mFolder = fs::temp_directory_path() / ("railyard-prefs-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        mFile = mFolder / "prefs.json";
        // The sink captures this, so TearDown has to put the previous one back before the fixture
        // is destroyed.
        mPreviousSink = Log::SetSink([this](Log::eLevel level, std::string_view line) {
            if (level == Log::eLevel::ERROR) {
                mErrors.emplace_back(line);
            }
        });
    }
    void TearDown() override {
        Log::SetSink(std::move(mPreviousSink));
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
    }

    // Directory order is unspecified, so callers count or search the result and don't rely on
    // positions.
    std::vector<fs::path> SetAsideFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(mFolder)) {
            if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) {
                files.push_back(entry.path());
            }
        }
        return files;
    }

    fs::path mFolder;
    fs::path mFile;
    std::vector<std::string> mErrors;
    Log::Sink mPreviousSink;
};

TEST_F(PreferenceStoreTest, KeepsValuesInMemoryUntilFlushedAndReadsThemBack) {
    {
        PreferenceStore store(mFile);
        EXPECT_FALSE(store.HasKey("logout"));
        EXPECT_EQ(store.GetString("logout", "never"), "never");
        store.SetString("logout", "638000000000000000");
        store.SetString("logout", "638000000000000001");
        store.SetString("name", "駅長 \"Ann\"\n");
        store.SetString("empty", "");
        store.SetString("gone", "x");
        store.DeleteKey("gone");
        store.DeleteKey("never-there");
        EXPECT_TRUE(store.HasKey("empty"));
        EXPECT_EQ(store.GetString("empty", "d"), "");
        EXPECT_FALSE(store.HasKey("gone"));
        EXPECT_FALSE(fs::exists(mFile)) << "nothing is written before Flush";
        ASSERT_TRUE(store.Flush());
        // Set after the flush and dropped with the store: the check on "unflushed" below shows
        // that destruction does not save.
        store.SetString("unflushed", "1");
    }
    EXPECT_TRUE(nlohmann::json::parse(ReadBytes(mFile)).is_object()) << "a plain JSON object";
    const PreferenceStore again(mFile);
    EXPECT_EQ(again.GetString("logout"), "638000000000000001");
    EXPECT_EQ(again.GetString("name"), "駅長 \"Ann\"\n");
    EXPECT_TRUE(again.HasKey("empty"));
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_FALSE(again.HasKey("unflushed"));
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(PreferenceStoreTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    // Valid JSON counts as damaged too when it is not an object or holds a value that is not a
    // string, as in {"logout":1}.
    const std::string damages[] = {"", "not json", "[1,2]", R"({"logout":1})", R"({"logout":"1")", "\"text\""};
    for (const std::string& bytes : damages) {
        WriteBytes(mFile, bytes);
        mErrors.clear();
        // Set-aside files pile up over the loop: the third case starts with two and must end with
        // three.
        const auto before = SetAsideFiles().size();
        PreferenceStore store(mFile);
        EXPECT_FALSE(store.HasKey("logout")) << bytes;
        EXPECT_EQ(mErrors.size(), 1u) << bytes;
        EXPECT_FALSE(fs::exists(mFile)) << bytes;
        const auto aside = SetAsideFiles();
        ASSERT_EQ(aside.size(), before + 1) << "a new name, nothing overwritten: " << bytes;
        bool kept = false;
        for (const fs::path& file : aside) {
            kept = kept || ReadBytes(file) == bytes;
        }
        EXPECT_TRUE(kept) << bytes;
    }

    PreferenceStore fresh(mFile);
    fresh.SetString("logout", "5");
    ASSERT_TRUE(fresh.Flush());
    EXPECT_EQ(PreferenceStore(mFile).GetString("logout"), "5");
}

TEST_F(PreferenceStoreTest, AMissingFileIsEmptyWithoutAnError) {
    const PreferenceStore store(mFile);
    EXPECT_FALSE(store.HasKey("logout"));
    EXPECT_TRUE(mErrors.empty());
    EXPECT_TRUE(fs::is_empty(mFolder));
}

TEST_F(PreferenceStoreTest, AFailedFlushSaysSoAndKeepsThePreviousFile) {
    PreferenceStore store(mFile);
    store.SetString("logout", "1");
    ASSERT_TRUE(store.Flush());
    const std::string good = ReadBytes(mFile);

    // The disk is full: no file can grow past 8 bytes.
    {
        // Even the compact form {"logout":"2"} takes 14 bytes, so the write cannot complete.
        FileSizeLimit full(8);
        store.SetString("logout", "2");
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(mErrors.size(), 1u);
    EXPECT_EQ(ReadBytes(mFile), good);
    EXPECT_EQ(PreferenceStore(mFile).GetString("logout"), "1");

    // The parent folder does not exist; Flush reports failure and is not expected to create it.
    PreferenceStore nowhere(mFolder / "removed" / "prefs.json");
    nowhere.SetString("logout", "3");
    EXPECT_FALSE(nowhere.Flush());
}

} // namespace
} // namespace engine
