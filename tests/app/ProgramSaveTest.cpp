// The program itself, run as a player or a script would run it: how it ends when its save
// cannot be written, and what it does with files that are not files.

#include "foundation/SaveDataBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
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
    // The new save file cannot be written: a folder has the name it is written under.
    fs::create_directories(SaveFile().string() + ".tmp/blocker");
    const Outcome run = Play();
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
    for (const fs::path& file : {SaveFile(), Data() / "prefs.json"}) {
        SCOPED_TRACE(file.filename().string());
        fs::remove_all(Data());
        fs::create_directories(Data());
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        const Outcome run = Play();
        ASSERT_TRUE(run.mExited) << "ended by signal " << run.mSignal << " (14: it waited on the FIFO)";
        EXPECT_EQ(run.mStatus, 0) << run.mErrors;
        EXPECT_NE(run.mErrors.find("not a regular file"), std::string::npos) << run.mErrors;
        EXPECT_TRUE(fs::is_regular_file(file)) << "the game saved beside the FIFO set aside";
    }
}

} // namespace
