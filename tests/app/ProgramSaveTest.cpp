// The program itself, run as a player or a script would run it: how it ends when its save
// cannot be written, and what it does with files that are not files.

#include "engine/FolderLock.h"
#include "foundation/SaveDataBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    bool mExited = false; ///< ended by itself, not by a signal
    int mStatus = -1;     ///< its exit status when it did
    int mSignal = 0;
    std::string mErrors; ///< standard error
};

class ProgramSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        mFolder = fs::temp_directory_path() / ("railyard-program-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(mFolder);
        fs::create_directories(mFolder / "data");
        std::ofstream(mFolder / "script") << "frames 2\nquit\n";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
    }
    fs::path Data() const { return mFolder / "data"; }
    fs::path SaveFile() const { return Data() / SaveDataBase::FileName(); }

    /// Plays the script in the program; `prepare` runs in the child just before the program
    /// starts. A run that takes longer than 20 seconds is stopped by SIGALRM.
    Outcome Play(const std::function<void()>& prepare = {}) {
        int errors[2];
        if (::pipe(errors) != 0) {
            ADD_FAILURE() << "no pipe";
            return {};
        }
        const std::string program = RAILYARD_PROGRAM;
        const std::string data = Data().string();
        const std::string script = (mFolder / "script").string();
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(errors[0]);
            ::dup2(errors[1], STDERR_FILENO);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            if (prepare) {
                prepare();
            }
            ::alarm(20);
            ::execl(program.c_str(), program.c_str(), "--data-dir", data.c_str(), "--script", script.c_str(), "--seed",
                    "1", "--now", "2026-01-05T09:00:00", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(errors[1]);
        Outcome run;
        char buffer[4096];
        for (ssize_t got; (got = ::read(errors[0], buffer, sizeof buffer)) != 0;) {
            if (got < 0) {
                if (errno == EINTR) {
                    continue;
                }
                break;
            }
            run.mErrors.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(errors[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        run.mExited = WIFEXITED(status);
        run.mStatus = run.mExited ? WEXITSTATUS(status) : -1;
        run.mSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        return run;
    }
    static std::string LastLine(const std::string& text) {
        std::string trimmed = text;
        while (!trimmed.empty() && trimmed.back() == '\n') {
            trimmed.pop_back();
        }
        const std::size_t start = trimmed.rfind('\n');
        return start == std::string::npos ? trimmed : trimmed.substr(start + 1);
    }

    fs::path mFolder;
};

TEST_F(ProgramSaveTest, AQuitWhoseSaveFailsEndsWithStatusOneAndOneLine) {
    // The new save file cannot be written: folders have the names its temporary files take in
    // the program (the process keeps its number through exec).
    const fs::path save = SaveFile();
    const Outcome run = Play([save] {
        for (int count = 1; count <= 50; ++count) {
            fs::create_directories(save.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(count) +
                                   "/blocker");
        }
    });
    ASSERT_TRUE(run.mExited) << "signal " << run.mSignal;
    EXPECT_EQ(run.mStatus, 1) << run.mErrors;
    EXPECT_TRUE(LastLine(run.mErrors).starts_with("railyard: the game could not be saved: ")) << run.mErrors;
    EXPECT_FALSE(fs::exists(Data() / "prefs.json")) << "no time of a save that was not written";
}

TEST_F(ProgramSaveTest, AFileSizeLimitEndsInTheSameErrorNotASignal) {
    const Outcome run = Play([] {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 64; // bytes: any save is larger
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    ASSERT_TRUE(run.mExited) << "ended by signal " << run.mSignal;
    EXPECT_EQ(run.mStatus, 1) << run.mErrors;
    EXPECT_TRUE(LastLine(run.mErrors).starts_with("railyard: the game could not be saved: ")) << run.mErrors;
    EXPECT_FALSE(fs::exists(SaveFile())) << "no partial save is left";
}

TEST_F(ProgramSaveTest, AFifoInPlaceOfTheSaveOrThePreferencesIsRefusedAtOnce) {
    // The save cannot be read at all: the game says so, leaves it and does not start.
    ASSERT_EQ(::mkfifo(SaveFile().c_str(), 0644), 0);
    Outcome run = Play();
    ASSERT_TRUE(run.mExited) << "ended by signal " << run.mSignal << " (14: it waited on the FIFO)";
    EXPECT_EQ(run.mStatus, 1) << run.mErrors;
    EXPECT_TRUE(LastLine(run.mErrors).starts_with("railyard: cannot read the saved game: ")) << run.mErrors;
    EXPECT_NE(run.mErrors.find("not a regular file"), std::string::npos) << run.mErrors;
    EXPECT_TRUE(fs::is_fifo(SaveFile())) << "left where it is";

    // The preferences are not the game: a FIFO there is set aside and the game plays on.
    fs::remove_all(Data());
    fs::create_directories(Data());
    const fs::path preferences = Data() / "prefs.json";
    ASSERT_EQ(::mkfifo(preferences.c_str(), 0644), 0);
    run = Play();
    ASSERT_TRUE(run.mExited) << "ended by signal " << run.mSignal << " (14: it waited on the FIFO)";
    EXPECT_EQ(run.mStatus, 0) << run.mErrors;
    EXPECT_NE(run.mErrors.find("not a regular file"), std::string::npos) << run.mErrors;
    EXPECT_TRUE(fs::is_regular_file(preferences)) << "the game saved beside the FIFO set aside";
}

TEST_F(ProgramSaveTest, AnUnreadableSaveIsLeftAsItIsAndTheGameDoesNotStart) {
    std::ofstream(SaveFile()) << "the newest game, maybe";
    const auto before = fs::last_write_time(SaveFile());
    // The file cannot be opened, whoever runs the program (root reads past permissions).
    const Outcome run = Play([save = SaveFile(), data = Data()] {
        ::chmod(data.c_str(), 0777); // the lock file can still be made there
        ::chmod(save.c_str(), 0);
        if (::geteuid() == 0 && ::setuid(65534) != 0) {
            ::_exit(0); // stays root: the test cannot take the permission away
        }
    });
    if (::geteuid() == 0 && run.mStatus == 0) {
        GTEST_SKIP() << "could not take the permission away";
    }
    ASSERT_TRUE(run.mExited) << "ended by signal " << run.mSignal;
    EXPECT_EQ(run.mStatus, 1) << run.mErrors;
    EXPECT_TRUE(LastLine(run.mErrors).starts_with("railyard: cannot read the saved game: ")) << run.mErrors;
    EXPECT_TRUE(fs::exists(SaveFile()));
    EXPECT_EQ(fs::last_write_time(SaveFile()), before);
    EXPECT_FALSE(fs::exists(SaveFile().string() + ".bak")) << "nothing was saved over it";
}

// Two copies of the game on one data folder would write over each other's saves: the second one
// says the game is running already and ends without touching the folder's files.
TEST_F(ProgramSaveTest, ASecondCopyOnTheSameDataFolderSaysSoAndEndsWithoutSaving) {
    ASSERT_EQ(Play().mStatus, 0);
    const std::string saved = [this] {
        std::ifstream in(SaveFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    ASSERT_FALSE(saved.empty());

    // The first copy plays commands from a pipe that stays open, so it runs until told to quit.
    int commands[2];
    ASSERT_EQ(::pipe(commands), 0);
    const std::string program = RAILYARD_PROGRAM;
    const std::string data = Data().string();
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ::dup2(commands[0], STDIN_FILENO);
        ::close(commands[1]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::alarm(20);
        ::execl(program.c_str(), program.c_str(), "--data-dir", data.c_str(), "--script", "-", "--seed", "1", "--now",
                "2026-01-05T09:00:00", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(commands[0]);
    // Wait until it holds the folder.
    bool held = false;
    for (int attempt = 0; attempt < 400 && !held; ++attempt) {
        std::unique_ptr<engine::FolderLock> lock;
        std::string error;
        held = engine::FolderLock::Acquire(Data(), SaveDataBase::LockFileName(), lock, error) ==
               engine::FolderLock::eResult::HELD_ELSEWHERE;
        lock.reset();
        if (!held) {
            ::usleep(10000);
        }
    }
    ASSERT_TRUE(held) << "the first copy never took the folder";

    const Outcome second = Play();
    ASSERT_TRUE(second.mExited) << "signal " << second.mSignal;
    EXPECT_EQ(second.mStatus, 1) << second.mErrors;
    EXPECT_EQ(LastLine(second.mErrors), "railyard: the game is already running with the data folder " + data)
        << second.mErrors;
    {
        std::ifstream in(SaveFile(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), saved) << "the second copy wrote nothing";
    }
    EXPECT_FALSE(fs::exists(SaveFile().string() + ".bak"));

    // The first copy plays on and saves as it quits; then the folder is free again.
    const std::string quit = "frames 2\nquit\n";
    ASSERT_EQ(::write(commands[1], quit.data(), quit.size()), static_cast<ssize_t>(quit.size()));
    ::close(commands[1]);
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(fs::exists(SaveFile().string() + ".bak")) << "the first copy saved";
    std::unique_ptr<engine::FolderLock> lock;
    std::string error;
    EXPECT_EQ(engine::FolderLock::Acquire(Data(), SaveDataBase::LockFileName(), lock, error),
              engine::FolderLock::eResult::LOCKED);
}

} // namespace
