// The real program killed with SIGKILL at random moments while it plays and saves, then started
// again on the same data folder: every start must load a complete game, the newest one saved
// or the one before it, never a mixture, a default game or a refusal.
//
// How it knows what was saved: the script repeats "frames N, state, background, foreground".
// `background` saves the game exactly as the `state` line just before it printed it (no frame
// runs between them), and returns only when the save is on disk. So after a kill, with n state
// lines printed, save n-1 is complete (line n came after it) and save n was complete or still
// being written. A fresh start must load game n or game n-1 (game 0: what the run started from).
//
// "The game" compared: the player record (name, rank, experience, coins, all coins earned,
// medals), read before the first frame, when a running train could not yet have paid a lap;
// and, read after the first frame, when the managers have loaded: the yard (slots, highest
// train, every slot's train: identifier, level, rarity, running or not), automatic boxes so far,
// upgrade levels and the kinds of buffs. A saved box or held train comes back as a standing
// train; positions, lap progress, buff times, windows and the frame are not compared.
//
//   RAILYARD_CRASH_KILLS=N   kills (default 40); RAILYARD_CRASH_SEED=S the seed (default 1)

#include "foundation/SaveData.h"
#include "foundation/SaveDataBase.h"
#include "support/EnvNumber.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

/// The saved part of a `state` line (see the top of the file). `economy` comes from a line
/// printed before the first frame, `yard` from one after it; a line from a running game gives both.
Json Saved(const Json& economy, const Json& yard) {
    Json game;
    for (const char* key : {"coin", "totalProfit", "exp", "medal", "rank", "userName"}) {
        game[key] = economy.value(key, Json());
    }
    for (const char* key : {"slotCount", "highestTrain", "autoBoxCount", "rail", "discount"}) {
        game[key] = yard.value(key, Json());
    }
    Json buffs = Json::array();
    for (const Json& buff : yard.value("buffs", Json::array())) {
        buffs.push_back(buff.value("kind", Json()));
    }
    game["buffs"] = std::move(buffs);
    Json slots = Json::array();
    for (const Json& slot : yard.value("slots", Json::array())) {
        slots.push_back(slot.is_null() ? Json()
                                       : Json{{"id", slot["id"]},
                                              {"level", slot["level"]},
                                              {"rare", slot["rare"]},
                                              {"running", slot["state"] == "RUN"}});
    }
    game["slots"] = std::move(slots);
    return game;
}

struct ProgramRun {
    std::string mOut;
    std::string mErrors;
    int mStatus = 0; ///< waitpid's status
};

class CrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        mFolder = fs::temp_directory_path() / ("railyard-crash-" + std::to_string(::getpid()));
        fs::remove_all(mFolder);
        fs::create_directories(mFolder / "data");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
    }

    /// Runs the program on the script; with `killAfter`, SIGKILL that long after the start; with
    /// `slowFlushes`, every flush to disk in the program takes that long first.
    ProgramRun Play(const fs::path& script, std::uint32_t seed, std::chrono::microseconds killAfter = {},
                    std::chrono::microseconds slowFlushes = {}) {
        int out[2];
        int err[2];
        if (::pipe(out) != 0 || ::pipe(err) != 0) {
            ADD_FAILURE() << "no pipe";
            return {};
        }
        const std::string program = RAILYARD_PROGRAM;
        const std::string data = (mFolder / "data").string();
        const std::string seedText = std::to_string(seed);
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            ::close(out[0]);
            ::close(err[0]);
            ::alarm(60);
            if (slowFlushes.count() > 0) {
                ::setenv("LD_PRELOAD", RAILYARD_SLOW_FSYNC, 1); // stdbuf adds its own library after it
                ::setenv("RAILYARD_SLOW_FSYNC_US", std::to_string(slowFlushes.count()).c_str(), 1);
            }
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            // stdbuf works by preloading a library; a sanitizer build's runtime then no longer
            // comes first, which it accepts only when told.
            const char* asan = std::getenv("ASAN_OPTIONS");
            ::setenv("ASAN_OPTIONS",
                     ((asan && *asan ? std::string(asan) + ":" : "") + "verify_asan_link_order=0").c_str(), 1);
            // std::cout to a pipe is fully buffered: the state lines printed before a kill would be
            // lost with the buffer. stdbuf makes them line-buffered (it execs the program in
            // place, so the kill still reaches the game itself).
            ::execlp("stdbuf", "stdbuf", "-oL", program.c_str(), "--data-dir", data.c_str(), "--script", script.c_str(),
                     "--seed", seedText.c_str(), "--now", "2026-01-05T09:00:00", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        ProgramRun run;
        const auto deadline = std::chrono::steady_clock::now() + killAfter;
        bool killed = false;
        pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        int open = 2;
        while (open > 0) {
            int wait = -1;
            if (killAfter.count() > 0 && !killed) {
                const auto left =
                    std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
                if (left.count() <= 0) {
                    ::kill(child, SIGKILL);
                    killed = true;
                } else {
                    // poll waits in milliseconds; the last part of the delay is spent in usleep.
                    if (left.count() < 1000) {
                        ::usleep(static_cast<useconds_t>(left.count()));
                        continue;
                    }
                    wait = static_cast<int>(left.count() / 1000);
                }
            }
            if (::poll(fds, 2, wait) < 0 && errno != EINTR) {
                break;
            }
            for (pollfd& fd : fds) {
                if (fd.fd >= 0 && (fd.revents & (POLLIN | POLLHUP))) {
                    char buffer[65536];
                    const ssize_t got = ::read(fd.fd, buffer, sizeof buffer);
                    if (got <= 0) {
                        ::close(fd.fd);
                        fd.fd = -1;
                        --open;
                    } else {
                        (fd.fd == out[0] ? run.mOut : run.mErrors).append(buffer, static_cast<std::size_t>(got));
                    }
                }
            }
        }
        ::waitpid(child, &run.mStatus, 0);
        return run;
    }

    static std::vector<Json> StateLines(const std::string& out) {
        std::vector<Json> lines;
        std::istringstream in(out);
        std::string line;
        while (std::getline(in, line)) {
            if (in.eof()) {
                break; // a line cut short by the kill
            }
            lines.push_back(Json::parse(line));
        }
        return lines;
    }

    /// Starts the program afresh and reads the game it loads.
    Json Loaded(std::string& errors) {
        const ProgramRun run = Play(mFolder / "check", 2);
        errors = run.mErrors;
        const auto lines = StateLines(run.mOut);
        if (!WIFEXITED(run.mStatus) || WEXITSTATUS(run.mStatus) != 0 || lines.size() != 2) {
            ADD_FAILURE() << "the fresh start failed (status " << run.mStatus << "):\n" << run.mErrors;
            return {};
        }
        mLastYard = lines[1];
        return Saved(lines[0], lines[1]);
    }

    Json mLastYard; ///< the whole second line of the last fresh start

    fs::path mFolder;
};

TEST_F(CrashTest, EveryRestartAfterAKillLoadsTheNewestOrThePreviousSavedGame) {
    const long kills = EnvNumber("RAILYARD_CRASH_KILLS", 40);
    const auto seed = static_cast<std::uint32_t>(EnvNumber("RAILYARD_CRASH_SEED", 1));
    std::mt19937 random(seed);

    // A busy yard to start from: trains running (coins every lap), free slots for boxes.
    SaveData::UseFolder(mFolder / "data");
    SaveData::SetInt("mRank", 12);
    SaveData::SetString("mExp", "40000");
    SaveData::SetInt("mHighestTrain", 9);
    SaveData::SetList("haveTrainID", std::vector<std::int32_t>{5, 6, 7, 8, 3, 2});
    SaveData::SetList("haveTrainState", std::vector<std::int32_t>{2, 2, 2, 1, 1, 1});
    SaveData::SetList("haveTrainPosition", std::vector<std::int32_t>{0, 1, 2, 3, 4, 5});
    ASSERT_TRUE(SaveData::Save());
    SaveData::UseFolder({});

    std::ofstream(mFolder / "check") << "state\nframes 1\nstate\n";
    std::string errors;
    const auto started = std::chrono::steady_clock::now();
    Json previous = Loaded(errors); // game 0 of the first run
    ASSERT_FALSE(previous.is_null());
    {
        // Between saves a drag swaps the trains of slots 3 and 4 (levels 8 and 3), so that one
        // save differs from the next even when no lap paid; a plain `drag` line never fails,
        // also when a window covers the yard.
        const Json& from = mLastYard["slots"][3];
        const Json& to = mLastYard["slots"][4];
        ASSERT_TRUE(from.is_object() && to.is_object()) << mLastYard.dump();
        std::ofstream play(mFolder / "play");
        std::uniform_int_distribution<int> frames(1, 12);
        for (int save = 0; save < 20000; ++save) {
            play << "frames " << frames(random) << "\n";
            if (save % 2 == 0) {
                play << "drag " << from["homeX"] << " " << from["homeY"] << " " << to["homeX"] << " " << to["homeY"]
                     << " 3\nframes 20\n";
            }
            play << "state\nbackground\nforeground\n";
        }
    }
    // Kills from inside the start-up to a few hundred saves in: a start-up (as long as the fresh
    // start just took, longer in a sanitizer build) plus 0.2 to 200 ms, spread evenly in log.
    const auto startup =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    std::uniform_real_distribution<double> logDelay(std::log(200.0), std::log(200000.0));
    int savesSeen = 0;
    int killsInsideASave = 0;
    for (long kill = 0; kill < kills; ++kill) {
        const auto delay = (kill % 8 == 0 ? startup / 2 : startup) +
                           std::chrono::microseconds(static_cast<long>(std::exp(logDelay(random))));
        const ProgramRun run = Play(mFolder / "play", static_cast<std::uint32_t>(kill + 3), delay);
        ASSERT_TRUE(WIFSIGNALED(run.mStatus) && WTERMSIG(run.mStatus) == SIGKILL)
            << "kill " << kill << ": the game ended by itself (status " << run.mStatus << "):\n"
            << run.mErrors;
        const auto lines = StateLines(run.mOut);
        savesSeen += static_cast<int>(lines.size());
        const Json newest = lines.empty() ? previous : Saved(lines.back(), lines.back());
        const Json before = lines.size() < 2 ? previous : Saved(lines[lines.size() - 2], lines[lines.size() - 2]);

        const Json loaded = Loaded(errors);
        ASSERT_FALSE(loaded.is_null());
        const bool isNewest = loaded == newest;
        ASSERT_TRUE(isNewest || loaded == before)
            << "seed " << seed << ", kill " << kill << " after " << delay.count() << " us, " << lines.size()
            << " saves begun\nloaded:   " << loaded.dump() << "\nnewest:   " << newest.dump()
            << "\nprevious: " << before.dump() << "\n"
            << errors;
        killsInsideASave += !isNewest && newest != before ? 1 : 0;
        previous = loaded;
    }
    EXPECT_GT(savesSeen, kills) << "the kills came too early to land among saves";
    RecordProperty("saves_begun", savesSeen);
    // Kills that landed after the newest state line but before its save was complete.
    RecordProperty("kills_inside_a_save", killsInsideASave);
}

// The restore at the start: the save file is damaged and its backup good. Kills land across the
// whole start-up, the restore included, with every flush slowed as on a phone's flash; after each
// one a fresh start must load the backup's game, never a new one.
TEST_F(CrashTest, AStartKilledWhileItRestoresTheBackupAlwaysFindsTheGameAgain) {
    const long kills = EnvNumber("RAILYARD_CRASH_RESTORE_KILLS", 60);
    const auto seed = static_cast<std::uint32_t>(EnvNumber("RAILYARD_CRASH_SEED", 1));
    std::mt19937 random(seed);
    const fs::path data = mFolder / "data";
    SaveData::UseFolder(data);
    SaveData::SetInt("mRank", 12);
    SaveData::SetString("mExp", "40000");
    SaveData::SetString("mCoin", "123456");
    SaveData::SetInt("mHighestTrain", 9);
    SaveData::SetList("haveTrainID", std::vector<std::int32_t>{5, 6, 7});
    SaveData::SetList("haveTrainState", std::vector<std::int32_t>{1, 1, 1});
    SaveData::SetList("haveTrainPosition", std::vector<std::int32_t>{0, 1, 2});
    ASSERT_TRUE(SaveData::Save());
    SaveData::UseFolder({});
    const fs::path main = data / SaveDataBase::FileName();
    fs::copy_file(main, main.string() + ".bak");
    std::ofstream(mFolder / "check") << "state\nframes 1\nstate\n";
    std::string errors;
    const Json game = Loaded(errors);
    ASSERT_FALSE(game.is_null());
    ASSERT_EQ(game["coin"], "123456");

    // How long a start with a restore takes with slow flushes: the kills spread over it. The
    // fastest of three starts is taken, so that a start timed on a busy moment of a shared machine
    // does not spread the kills past the end of the later, quicker ones.
    const auto damage = [&] { std::ofstream(main, std::ios::binary | std::ios::trunc) << "damaged by a bad sector"; };
    auto startup = std::chrono::microseconds::max();
    for (int timing = 0; timing < 3; ++timing) {
        damage();
        const auto started = std::chrono::steady_clock::now();
        const ProgramRun timed = Play(mFolder / "check", 2, {}, std::chrono::milliseconds(2));
        startup = std::min(
            startup, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started));
        ASSERT_TRUE(WIFEXITED(timed.mStatus)) << timed.mErrors;
    }
    std::uniform_int_distribution<long> delay(0, startup.count());
    int restoresCut = 0;
    for (long kill = 0; kill < kills; ++kill) {
        damage();
        const ProgramRun run = Play(mFolder / "check", static_cast<std::uint32_t>(kill + 3),
                                    std::chrono::microseconds(delay(random)), std::chrono::milliseconds(2));
        restoresCut += WIFSIGNALED(run.mStatus) ? 1 : 0;
        // Killed or not, the next start loads the game: from the restored file or from the backup.
        const Json loaded = Loaded(errors);
        ASSERT_EQ(loaded, game) << "seed " << seed << ", kill " << kill << "\n" << errors;
        ASSERT_EQ(errors.find("starting a new game"), std::string::npos) << errors;
    }
    EXPECT_GT(restoresCut, kills / 2) << "most kills landed before the start had finished";
    RecordProperty("restores_cut", restoresCut);
}

} // namespace
