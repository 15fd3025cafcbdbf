// Runs the real program with bad options and scripts: each must end at once with one clear
// line and a non-zero exit status, never run on, hang or succeed silently.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What one run of the program left behind. The -1 stays when the fork or the wait failed, and
// since no exit status is negative it can't pass for a result of the program.
struct Outcome {
    int mStatus = -1; ///< the exit status, or 128 + the signal that ended it
    std::string mOut;
    std::string mErr;
};

// Reads in binary so that bytes are compared exactly as written. A file that can't be opened gives
// an empty string, not an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time in separate
        // folders. Anything left under the same name is removed first.
        mFolder = fs::temp_directory_path() / ("railyard-cli-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(mFolder);
        fs::create_directories(mFolder / "data");
    }
    void TearDown() override {
        // The error_code overload keeps a failed clean-up from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(mFolder, ec);
    }

    fs::path Write(const std::string& name, const std::string& content) {
        // The unnamed stream closes at the end of this statement, so the content is on disk before
        // the path is returned. NUL bytes are written too, as the string's length counts.
        std::ofstream(mFolder / name, std::ios::binary) << content;
        return mFolder / name;
    }

    /// Runs the program with `args`, standard input from `input` (or from the file `inputPath`).
    Outcome Run(const std::vector<std::string>& args, const std::string& input = "", fs::path inputPath = {}) {
        const fs::path in = inputPath.empty() ? Write("stdin", input) : inputPath;
        const fs::path out = mFolder / "stdout";
        const fs::path err = mFolder / "stderr";
        std::vector<std::string> words{mProgram.string(), "--lang", "en"};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(60); // a run that hangs is ended and shows as a failure, not as a stuck test
            const int fdIn = ::open(in.c_str(), O_RDONLY);
            const int fdOut = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int fdErr = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fdIn, 0);
            ::dup2(fdOut, 1);
            ::dup2(fdErr, 2);
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::unsetenv("RAILYARD_DATA");
            for (const auto& [name, value] : mEnvironment) {
                ::setenv(name.c_str(), value.c_str(), 1);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        Outcome outcome;
        int status = 0;
        if (child > 0 && ::waitpid(child, &status, 0) == child) {
            outcome.mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        outcome.mOut = ReadAll(out);
        outcome.mErr = ReadAll(err);
        return outcome;
    }

    std::string Data() const { return (mFolder / "data").string(); }
    std::vector<std::string> Headless(std::vector<std::string> more) {
        // The common options go in front of the caller's. A fixed seed and clock make runs
        // repeatable, and the data folder keeps them inside the scratch folder.
        more.insert(more.begin(), {"--seed", "1", "--now", "2026-01-05T09:00:00", "--data-dir", Data()});
        return more;
    }

    fs::path mFolder;
    fs::path mProgram = RAILYARD_PROGRAM;
    std::vector<std::pair<std::string, std::string>> mEnvironment; ///< set for the program's runs
};

/// The last line of a text, without its line break.
std::string LastLine(const std::string& text) {
    // Only one line break is dropped: "a\nb\n" gives "b", while "a\n\n" gives an empty line.
    const std::string body = !text.empty() && text.back() == '\n' ? text.substr(0, text.size() - 1) : text;
    const auto cut = body.rfind('\n');
    return cut == std::string::npos ? body : body.substr(cut + 1);
}

TEST_F(CommandLineTest, BadOptionsAreRefusedWithOneLineBeforeTheGameStarts) {
    // A file that cannot be opened for reading, not even by root: a socket.
    const fs::path socketPath = mFolder / "socket";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.string().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string aFile = Write("a-file", "not a folder").string();
    const std::string folder = mFolder.string();
    const std::string missing = (mFolder / "missing.script").string();

    const struct {
        std::vector<std::string> mArgs;
        int mStatus; ///< 0: any non-zero status
        std::string mLine;
    } cases[] = {
        {{"--headless", "--seed", "-1"}, 0, "railyard: Could not convert: --seed = -1 (see --help)"},
        {{"--headless", "--seed", "4294967296"}, 0, "railyard: Could not convert: --seed = 4294967296 (see --help)"},
        {{"--headless", "--now", "2026-02-31T09:00:00"},
         2,
         "railyard: --now 2026-02-31T09:00:00: no day 31 in February 2026"},
        {{"--headless", "--now", "2026-13-01T09:00:00"}, 2, "railyard: --now 2026-13-01T09:00:00: no month 13"},
        {{"--headless", "--now", "2026-01-05T-1:00:00"},
         2,
         "railyard: --now 2026-01-05T-1:00:00: not a local ISO 8601 time (YYYY-MM-DDThh:mm:ss)"},
        {{"--headless", "--now", "2026-01-05T09:00:00\x1b[2J"},
         2,
         "railyard: --now 2026-01-05T09:00:00\\x1b[2J: only a fraction of one to nine digits (.250) may follow the "
         "seconds"},
        {{"--headless", "--now", ""}, 2, "railyard: --now : not a local ISO 8601 time (YYYY-MM-DDThh:mm:ss)"},
        {{"--headless", "--seed", "\x1b[2J"}, 0, "railyard: Could not convert: --seed = \\x1b[2J (see --help)"},
        {{"--script", folder}, 2, "railyard: --script " + folder + ": a folder, not a script file"},
        {{"--script", missing}, 2, "railyard: --script " + missing + ": no such file"},
        {{"--script", socketPath.string()},
         2,
         "railyard: --script " + socketPath.string() + ": No such device or address"},
        {{"--script", ""}, 2, "railyard: --script: no file named ('-' reads standard input)"},
        {{"--headless", "--data-dir", ""}, 2, "railyard: --data-dir: no folder named"},
        {{"--headless", "--data", ""}, 2, "railyard: --data: no folder named"},
        {{"--headless", "--fps", "-1"}, 0, "railyard: --fps: Value -1 not in range 0 to 1000 (see --help)"},
        {{"--headless", "--fps", "1e9"}, 0, "railyard: --fps: Value 1e9 not in range 0 to 1000 (see --help)"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.mArgs;
        const std::pair<std::string, std::string> defaults[] = {
            {"--seed", "1"}, {"--now", "2026-01-05T09:00:00"}, {"--data-dir", Data()}};
        for (const auto& [option, value] : defaults) {
            if (std::find(args.begin(), args.end(), option) == args.end()) {
                args.insert(args.end(), {option, value});
            }
        }
        const Outcome run = Run(args, "state\n");
        const std::string shown = c.mArgs.back();
        if (c.mStatus != 0) {
            EXPECT_EQ(run.mStatus, c.mStatus) << shown;
        } else {
            EXPECT_NE(run.mStatus, 0) << shown;
        }
        EXPECT_EQ(run.mErr, c.mLine + "\n") << shown;
        EXPECT_EQ(run.mOut, "") << shown << ": the game never started";
    }
    ::close(listener);

    const Outcome fromFolder = Run(Headless({"--headless"}), "", mFolder);
    EXPECT_EQ(fromFolder.mStatus, 2);
    EXPECT_EQ(fromFolder.mErr, "railyard: standard input is a folder, not a script\n");

    // A data folder that is a file was refused before (exit status 1); it stays so.
    const Outcome file = Run({"--headless", "--now", "2026-01-05T09:00:00", "--data-dir", aFile}, "state\n");
    EXPECT_EQ(file.mStatus, 1);
    EXPECT_EQ(file.mErr, "railyard: cannot use the data folder " + aFile + ": Not a directory\n");
}

TEST_F(CommandLineTest, ScriptsFromFilesAndStandardInputAreBounded) {
    // A few MiB of NUL bytes and no line break (as `--headless < /dev/zero` reads) end the run
    // at the line cap.
    const Outcome zeros = Run(Headless({"--headless"}), std::string(4 * 1024 * 1024, '\0'));
    EXPECT_EQ(zeros.mStatus, 2);
    EXPECT_EQ(LastLine(zeros.mErr), "line 1: longer than 65536 bytes");
    // The input is 4194304 bytes, 64 times the cap. A short error output shows that the offending
    // line isn't echoed back.
    EXPECT_LT(zeros.mErr.size(), 1000u);

    // The count is the largest signed 32-bit value, so it parses as a number and is refused for
    // its size alone.
    const Outcome forever = Run(Headless({"--script", "-"}), "frames 2147483647\n");
    EXPECT_EQ(forever.mStatus, 2);
    EXPECT_EQ(LastLine(forever.mErr),
              "line 1: frames: at most 5184000 a command (one simulated day); repeat the command for a longer run");

    // A script saved with a byte order mark plays; a control byte is shown escaped.
    const Outcome marked = Run(Headless({"--script", Write("bom.script", "\xEF\xBB\xBFstate\n").string()}));
    EXPECT_EQ(marked.mStatus, 0) << marked.mErr;
    // With position 0, rfind tests for a prefix: it gives 0 on a match and npos otherwise. The
    // frame is 0 because the script plays none before `state`.
    EXPECT_EQ(marked.mOut.rfind("{\"frame\":0,", 0), 0u) << marked.mOut;
    const Outcome control = Run(Headless({"--script", Write("ctl.script", "frames 1\nst\x07te\n").string()}));
    EXPECT_EQ(control.mStatus, 2);
    EXPECT_EQ(LastLine(control.mErr), "line 2: unknown command st\\x07te");
}

// A copied or installed program finds the game's data from its own place: the prefix's
// share/railyard beside its bin/, or data/ and assets/ beside it; else it says in one line where
// it looked. --data and RAILYARD_DATA name a folder instead, which must be complete.
TEST_F(CommandLineTest, TheGameDataIsFoundFromTheProgramsPlaceOrRefusedInOneLine) {
    const fs::path built = fs::path(RAILYARD_PROGRAM).parent_path(); // a build folder: the data beside it
    const fs::path prefix = mFolder / "prefix";
    fs::create_directories(prefix / "bin");
    fs::copy_file(RAILYARD_PROGRAM, prefix / "bin" / "railyard");
    mProgram = prefix / "bin" / "railyard";
    const std::string p = prefix.string();

    const Outcome none = Run(Headless({"--headless"}), "state\n");
    EXPECT_EQ(none.mStatus, 1);
    EXPECT_EQ(none.mErr, "railyard: no game data found (" + p + "/share/railyard: no such folder; " + p +
                             "/bin: holds no data/ or assets/; " + p +
                             ": holds no data/ or assets/); name its folder with --data DIR or RAILYARD_DATA\n");
    EXPECT_EQ(none.mOut, "");

    // An installation cut short: a table and then the art missing. The table is copied, the
    // rest of the art linked.
    const fs::path share = prefix / "share" / "railyard";
    fs::create_directories(share / "assets");
    fs::copy(built / "data", share / "data", fs::copy_options::recursive);
    fs::remove(share / "data" / "csv" / "train_box.csv");
    fs::create_directory_symlink(built / "assets" / "Sound", share / "assets" / "Sound");
    const Outcome noTable = Run(Headless({"--headless"}), "state\n");
    EXPECT_EQ(noTable.mStatus, 1);
    EXPECT_EQ(noTable.mErr, "railyard: no game data found (" + p +
                                "/share/railyard: lacks the table data/csv/train_box; " + p +
                                "/bin: holds no data/ or assets/; " + p +
                                ": holds no data/ or assets/); name its folder with --data DIR or RAILYARD_DATA\n");
    fs::copy_file(built / "data" / "csv" / "train_box.csv", share / "data" / "csv" / "train_box.csv");
    const Outcome noArt = Run(Headless({"--headless"}), "state\n");
    EXPECT_EQ(noArt.mStatus, 1);
    EXPECT_NE(noArt.mErr.find(p + "/share/railyard: lacks the picture assets/sprites/title/title_bg; "),
              std::string::npos)
        << noArt.mErr;

    // Complete, the installed program plays.
    fs::create_directory_symlink(built / "assets" / "sprites", share / "assets" / "sprites");
    const Outcome installed = Run(Headless({"--headless"}), "state\n");
    EXPECT_EQ(installed.mStatus, 0) << installed.mErr;
    EXPECT_EQ(installed.mOut.rfind("{\"frame\":0,\"scene\":\"SampleScene\"", 0), 0u) << installed.mOut;

    // A folder named on the command line or in the environment is the only one looked at.
    const std::string missing = (mFolder / "nowhere").string();
    const Outcome named = Run(Headless({"--headless", "--data", missing}), "state\n");
    EXPECT_EQ(named.mStatus, 1);
    EXPECT_EQ(named.mErr,
              "railyard: --data " + missing + ": no such folder (a data folder holds the game's data/ and assets/)\n");
    mEnvironment = {{"RAILYARD_DATA", (share / "data").string()}};
    const Outcome variable = Run(Headless({"--headless"}), "state\n");
    EXPECT_EQ(variable.mStatus, 1);
    EXPECT_EQ(variable.mErr, "railyard: RAILYARD_DATA=" + (share / "data").string() +
                                 ": holds no data/ or assets/ (a data folder holds the game's data/ and assets/)\n");
    // The option wins over the variable; the build folder is a data folder too.
    const Outcome fromBuild = Run(Headless({"--headless", "--data", built.string()}), "state\n");
    EXPECT_EQ(fromBuild.mStatus, 0) << fromBuild.mErr;
}

} // namespace
