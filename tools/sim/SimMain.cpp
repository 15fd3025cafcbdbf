// railyard-sim: plays the real game headless with a sensible player's policy over a span of game
// time and several seeds, and writes the progression as CSV and PNG charts.

#include "Plot.h"
#include "Simulator.h"
#include "app/GameApp.h"
#include "app/ShippedTables.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// The share of the whole run done, drawn as one line on standard error.
class ProgressBar {
public:
    // The clock starts here, so the seconds shown count from the bar's construction and not from
    // the first Show.
    explicit ProgressBar(int seeds) : mSeeds(seeds), mStart(std::chrono::steady_clock::now()) {}

    // `seedIndex` counts from 0 and `share` is the part of that seed done, 0 to 1. With 4 seeds,
    // index 1 and share 0.5, done is 1.5 / 4 = 0.375: 15 of 40 cells, 37%, "seed 2/4".
    void Show(int seedIndex, double share) {
        const double done = (seedIndex + share) / mSeeds;
        const int filled = static_cast<int>(done * cWidth);
        // Frequent calls cost little, because the line is redrawn when the number of filled cells
        // changes. A share of 1.0 gets past this test, so the end of a seed shows even when no new
        // cell fills.
        if (filled == mShown && share < 1.0) {
            return;
        }
        mShown = filled;
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
        // The carriage return puts the cursor back at the start, so the new line overwrites the
        // old one. No newline is written until Finish.
        std::fprintf(stderr, "\r[%s%s] %3d%%  seed %d/%d  %.0f s", std::string(filled, '#').c_str(),
                     std::string(cWidth - filled, '.').c_str(), static_cast<int>(done * 100.0), seedIndex + 1, mSeeds,
                     elapsed);
        std::fflush(stderr);
    }
    // Has to come before other output to the terminal, which would otherwise continue on the bar's
    // own line.
    void Finish() { std::fprintf(stderr, "\n"); }

private:
    static constexpr int cWidth = 40;
    int mSeeds;
    // No real cell count equals -1, so the first Show draws even with nothing filled.
    int mShown = -1;
    std::chrono::steady_clock::time_point mStart;
};

// Takes its list by value because it sorts it. An odd count gives the middle value, an even one
// the mean of the two middle values: {4, 1, 3} gives 3 and {4, 1, 3, 2} gives 2.5.
std::optional<double> Median(std::vector<double> values) {
    if (values.empty()) {
        return std::nullopt;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

/// The time unit the charts use for a span.
struct Unit {
    const char* mName;
    // Seconds in one unit: times are divided by this before they are plotted.
    double mSeconds;
};
// Both limits are inclusive: 14400 s (4 hours) is still charted in minutes, 14401 s in hours, and
// anything beyond 4 days in days.
Unit UnitFor(double maxSeconds) {
    if (maxSeconds <= 4 * 3600.0) {
        return {"minutes", 60.0};
    }
    if (maxSeconds <= 4 * 86400.0) {
        return {"hours", 3600.0};
    }
    return {"days", 86400.0};
}

/// Time to reach each step (level or rank) across seeds: the median, and the band from the
/// fastest to the slowest seed that got there. A step not reached by half the seeds has no median.
sim::Series MilestoneSeries(const std::vector<sim::Result>& results, int first, int last, bool rank, bool wall,
                            double unit, const std::string& name, sim::Rgb color) {
    sim::Series series;
    series.mName = name;
    series.mColor = color;
    for (int step = first; step <= last; ++step) {
        // Holds just the seeds that reached this step, so it can be shorter than `results`, or
        // empty.
        std::vector<double> times;
        for (const sim::Result& result : results) {
            // Both arms are maps of the same type, so this binds a reference to one of them
            // without copying it.
            const auto& reached = rank ? result.mRankReached : result.mLevelReached;
            if (const auto it = reached.find(step); it != reached.end()) {
                times.push_back((wall ? it->second.mWallSeconds : it->second.mPlaySeconds) / unit);
            }
        }
        // One entry goes into all four lists at each step, reached or not, so that they stay
        // parallel. A step without data becomes a gap.
        series.mX.push_back(step);
        // Strictly more than half: 2 of 4 seeds give no median, 3 of 4 do. The median is then
        // taken over the seeds that arrived, so times of 10, 20 and 30 give 20 whatever the fourth
        // seed did. MedianReached would count that seed as slowest and give 25.
        const bool most = times.size() * 2 > results.size();
        series.mY.push_back(most ? Median(times) : std::nullopt);
        // One seed is enough for the band, which can therefore run on past the last point of the
        // line. The empty check comes first because min_element of an empty list has nothing to
        // point at.
        series.mLow.push_back(times.empty() ? std::nullopt
                                            : std::optional<double>(*std::min_element(times.begin(), times.end())));
        series.mHigh.push_back(times.empty() ? std::nullopt
                                             : std::optional<double>(*std::max_element(times.begin(), times.end())));
    }
    return series;
}

/// The median of the seeds' values, a seed that never got there counting as the slowest: none when
/// half of the seeds or more never got there.
std::optional<double> MedianReached(const std::vector<std::optional<double>>& values) {
    std::vector<double> all;
    int missing = 0;
    for (const auto& value : values) {
        if (value) {
            all.push_back(*value);
        } else {
            ++missing;
        }
    }
    // With this many missing, a filler value would land in the middle: for 2 missing of 4, the
    // median would average a real time with 1e300. An empty list also ends here, as 0 >= 0.
    if (missing * 2 >= static_cast<int>(values.size())) {
        return std::nullopt;
    }
    for (int i = 0; i < missing; ++i) {
        // A filler larger than any real time sorts to the end and shifts the middle towards the
        // slow seeds without becoming part of it. Five seeds with 1, 2, 3 and two missing give {1,
        // 2, 3, 1e300, 1e300}, so the median is 3.
        all.push_back(1e300);
    }
    return Median(all);
}

/// The slowest seed's value; none when a seed never got there.
std::optional<double> Slowest(const std::vector<std::optional<double>>& values) {
    // Starting from 0 assumes times are not negative, and makes an empty list give 0 and not none.
    double slowest = 0.0;
    for (const auto& value : values) {
        if (!value) {
            return std::nullopt;
        }
        slowest = std::max(slowest, *value);
    }
    return slowest;
}

// Rounds to three decimals, so 1.23456 is written as 1.235. A missing value becomes JSON null,
// which a reader can tell apart from 0.
nlohmann::json OrNull(const std::optional<double>& value) {
    return value ? nlohmann::json(std::round(*value * 1000.0) / 1000.0) : nlohmann::json();
}

/// What a script reads of a run: the medians over the seeds of what the pace is judged by.
nlohmann::json Summary(const std::vector<sim::Result>& results, sim::ePolicy policy) {
    // The policy picks the clock for `level28` and `rank29`: a twice-a-day player is judged by
    // calendar time, an active one by time played. The "clock" key in the output says which was
    // used.
    const bool wall = policy == sim::ePolicy::TWICE_A_DAY;
    const double unit = wall ? 86400.0 : 3600.0; // days on the clock, or hours of play
    auto at = [&](const std::map<int, sim::Moment>& reached, int step) -> std::optional<double> {
        const auto it = reached.find(step);
        if (it == reached.end()) {
            return std::nullopt;
        }
        return (wall ? it->second.mWallSeconds : it->second.mPlaySeconds) / unit;
    };
    // One entry per seed, with none kept for a seed that fell short, because MedianReached and
    // Slowest need to see the missing ones.
    std::vector<std::optional<double>> level28, rank29, level28Play, rank29Play, firstMerge, firstPurchase;
    std::vector<double> longest, meanGap, over3, quiet, sessions, bare, raising, sparsestHour;
    nlohmann::json seeds = nlohmann::json::array();
    for (const sim::Result& r : results) {
        level28.push_back(at(r.mLevelReached, 28));
        rank29.push_back(at(r.mRankReached, 29));
        // Unlike `at`, this gives hours of play under either policy, so the `_play_h` figures can
        // be compared between the two.
        const auto play = [&](const std::map<int, sim::Moment>& reached, int step) -> std::optional<double> {
            const auto it = reached.find(step);
            return it == reached.end() ? std::nullopt : std::optional<double>(it->second.mPlaySeconds / 3600.0);
        };
        level28Play.push_back(play(r.mLevelReached, 28));
        rank29Play.push_back(play(r.mRankReached, 29));
        // The first merge and first purchase stay in seconds of play, unlike the hours or days
        // used for levels and ranks.
        firstMerge.push_back(r.mFirstMerge ? std::optional<double>(r.mFirstMerge->mPlaySeconds) : std::nullopt);
        firstPurchase.push_back(r.mFirstPurchase ? std::optional<double>(r.mFirstPurchase->mPlaySeconds)
                                                 : std::nullopt);
        double sum = 0.0;
        double longestGap = 0.0;
        int overThree = 0;
        for (const double gap : r.mNewsGaps) {
            sum += gap;
            longestGap = std::max(longestGap, gap);
            // Strictly longer than 180 s: a gap of exactly three minutes does not count.
            overThree += gap > 180.0 ? 1 : 0;
        }
        const double mean = r.mNewsGaps.empty() ? 0.0 : sum / static_cast<double>(r.mNewsGaps.size());
        // News in each whole hour of play before the last of it: the sparsest hour is the pace's low point.
        std::vector<int> perHour(static_cast<std::size_t>(sum / 3600.0), 0);
        // From here to the end of the loop body this running time in seconds hides the lambda
        // `at`, so calls to the lambda have to stay above it.
        double at = 0.0;
        for (const double gap : r.mNewsGaps) {
            at += gap;
            // The sum of the gaps sets the number of whole hours, and news after the last whole
            // hour is dropped. Gaps of 1800, 1800, 3000 and 1200 s sum to 7800 s, so two hours;
            // news falls at 1800, 3600, 6600 and 7800 s, which gives {1, 2}.
            if (const auto hour = static_cast<std::size_t>(at / 3600.0); hour < perHour.size()) {
                ++perHour[hour];
            }
        }
        // A seed with under an hour of gaps has no whole hour and adds nothing, so `sparsestHour`
        // can be shorter than the other lists, or empty.
        if (!perHour.empty()) {
            sparsestHour.push_back(*std::min_element(perHour.begin(), perHour.end()));
        }
        longest.push_back(longestGap / 60.0);
        meanGap.push_back(mean / 60.0);
        over3.push_back(overThree);
        quiet.push_back(r.mQuietSessions);
        bare.push_back(r.mSessionsWithoutPurchase);
        sessions.push_back(r.mSessions);
        raising.push_back(r.mRaisingPurchases);
        // The back() calls read what was pushed for this same seed above, so this has to stay
        // after those pushes. A list of pairs that start with a string becomes a JSON object.
        seeds.push_back({{"seed", r.mSeed},
                         {"level28", OrNull(level28.back())},
                         {"rank29", OrNull(rank29.back())},
                         {"complete", r.mComplete},
                         {"longest_quiet_min", OrNull(longestGap / 60.0)},
                         {"mean_news_gap_min", OrNull(mean / 60.0)},
                         {"gaps_over_3_min", overThree},
                         {"news_per_hour", perHour},
                         {"sessions", r.mSessions},
                         {"quiet_sessions", r.mQuietSessions}});
    }
    nlohmann::json stages = nlohmann::json::array();
    // Amounts are summed over the seeds before any division, so a share is weighted by how much
    // each seed earned. Seeds with 10 of 100 and 90 of 300 give 100 / 400 = 0.25, not the 0.2 that
    // averaging their shares would give.
    for (int stage = 0; stage < sim::cStages; ++stage) {
        sim::StageShares all;
        for (const sim::Result& r : results) {
            const sim::StageShares& s = r.mStages[stage];
            all.mPlaySeconds += s.mPlaySeconds;
            all.mIncome += s.mIncome;
            all.mSpecialIncome += s.mSpecialIncome;
            all.mBoostIncome += s.mBoostIncome;
            all.mPaidIncome += s.mPaidIncome;
            all.mBoxUnits += s.mBoxUnits;
            all.mDroneBoxUnits += s.mDroneBoxUnits;
        }
        // A stage with nothing in the whole gives null, where a plain division would be 0 / 0.
        auto share = [](double part, double whole) { return whole > 0.0 ? OrNull(part / whole) : nlohmann::json(); };
        // Seven levels to a stage: stage 0 is labelled "1-7", stage 1 "8-14". The play time beside
        // it is the mean per seed, the other three figures are shares of the totals.
        stages.push_back({{"levels", std::to_string(stage * 7 + 1) + "-" + std::to_string(stage * 7 + 7)},
                          {"play_h", OrNull(all.mPlaySeconds / 3600.0 / static_cast<double>(results.size()))},
                          {"special_income_share", share(all.mSpecialIncome, all.mIncome)},
                          {"drone_boost_share", share(all.mBoostIncome, all.mPaidIncome)},
                          {"drone_box_share", share(all.mDroneBoxUnits, all.mBoxUnits)}});
    }
    const char* clock = wall ? "days" : "play_hours";
    // Needs at least one result, since the maxima read straight through max_element.
    // `sparsestHour` gets its own check because it can be empty even then. MedianReached serves
    // the goals a seed may miss, plain Median the figures that exist for every seed.
    return {{"policy", sim::PolicyName(policy)},
            {"seeds", results.size()},
            {"clock", clock},
            {"level28", OrNull(MedianReached(level28))},
            {"rank29", OrNull(MedianReached(rank29))},
            {"level28_play_h", OrNull(MedianReached(level28Play))},
            {"rank29_play_h", OrNull(MedianReached(rank29Play))},
            {"first_merge_s", OrNull(MedianReached(firstMerge))},
            {"first_purchase_s", OrNull(MedianReached(firstPurchase))},
            {"first_merge_s_max", OrNull(Slowest(firstMerge))},
            {"first_purchase_s_max", OrNull(Slowest(firstPurchase))},
            {"longest_quiet_min", OrNull(Median(longest))},
            {"longest_quiet_min_max", OrNull(*std::max_element(longest.begin(), longest.end()))},
            {"mean_news_gap_min", OrNull(Median(meanGap))},
            {"gaps_over_3_min", OrNull(Median(over3))},
            {"raising_purchases", OrNull(Median(raising))},
            {"sparsest_hour_news", OrNull(Median(sparsestHour))},
            {"sparsest_hour_news_min",
             sparsestHour.empty() ? nlohmann::json()
                                  : nlohmann::json(*std::min_element(sparsestHour.begin(), sparsestHour.end()))},
            {"sessions", OrNull(Median(sessions))},
            {"quiet_sessions", OrNull(Median(quiet))},
            {"quiet_sessions_max", OrNull(*std::max_element(quiet.begin(), quiet.end()))},
            {"sessions_without_purchase_max", OrNull(*std::max_element(bare.begin(), bare.end()))},
            {"stages", stages},
            {"by_seed", seeds}};
}

/// The five tables of `folder` as a resource root of their own, put before the installation's: a
/// fresh folder holding a copy of them under csv/. Empty, with `error` set, when one cannot be read.
std::filesystem::path TableRoot(const std::filesystem::path& folder, std::string& error) {
    // The process id in the name keeps runs going on at the same time out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("railyard-sim-tables-" + std::to_string(::getpid()));
    std::error_code ec;
    // Clears what an earlier process with the same id may have left. Errors of these two calls are
    // not looked at here: if the folder is not there, the first copy below fails and reports it.
    std::filesystem::remove_all(root, ec);
    std::filesystem::create_directories(root / "csv", ec);
    for (const char* name : {"train_data", "user_data_info", "user_rankup_reward", "train_box", "item_data"}) {
        const std::filesystem::path from = folder / (std::string(name) + ".csv");
        // The calls that take an error code do not throw, so a missing table ends in the message
        // below. Testing for a regular file first turns away a folder that happens to have the
        // table's name.
        if (!std::filesystem::is_regular_file(from, ec) ||
            !std::filesystem::copy_file(from, root / "csv" / (std::string(name) + ".csv"), ec)) {
            // The half-filled folder is removed before returning, because the caller gets an empty
            // path and could not find it to clean up.
            error = "no readable table " + from.string();
            std::filesystem::remove_all(root, ec);
            return {};
        }
    }
    return root;
}

/// Plays the seeds in `jobs` processes of their own (the game keeps one scene per process), each
/// sending its results home as JSON lines. Results come back in seed order.
std::vector<sim::Result> PlayInProcesses(const std::vector<sim::Options>& runs, int jobs, ProgressBar& bar,
                                         std::string& error) {
    // The parent's side of one child: its process id, the read end of its pipe, and the bytes
    // received that do not yet make a whole line.
    struct Worker {
        pid_t mPid;
        int mFd;
        std::string mPending;
    };
    std::vector<Worker> workers;
    for (int k = 0; k < jobs; ++k) {
        int fds[2];
        // A failure here or at fork stops the starting of more children but does not return: the
        // ones already running still have to be drained and waited for below.
        if (::pipe(fds) != 0) {
            error = "cannot open a pipe";
            break;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            error = "cannot start a process";
            break;
        }
        // The child stays inside this block and leaves through _exit. It does not run the parent's
        // code below, does not flush stdio buffers copied from the parent, and does not unwind
        // main, so the table folder is removed by the parent alone.
        if (pid == 0) {
            ::close(fds[0]);
            // Child k takes every `jobs`-th run starting from k. With 5 runs and 2 jobs, child 0
            // plays runs 0, 2 and 4 and child 1 plays 1 and 3, so no run is played twice or left
            // out.
            for (std::size_t i = static_cast<std::size_t>(k); i < runs.size(); i += static_cast<std::size_t>(jobs)) {
                // The newline ends the record. The parent splits on it, so the JSON text itself
                // must stay on one line.
                const std::string line = sim::ToJson(sim::Run(runs[i])) + "\n";
                std::size_t done = 0;
                while (done < line.size()) {
                    // A write may accept just part of the line, so the loop goes on from `done`
                    // until all of it is in the pipe.
                    const ssize_t n = ::write(fds[1], line.data() + done, line.size() - done);
                    if (n <= 0) {
                        ::_exit(1);
                    }
                    done += static_cast<std::size_t>(n);
                }
            }
            ::close(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        // The parent has closed its copy of the write end just above, and before the next fork.
        // The child is then the sole writer, and its exit shows up as end of file on this read
        // end.
        workers.push_back({pid, fds[0], {}});
    }
    // Keyed by seed, so the order in which children finish does not matter. It also means that
    // seeds must differ, or a later result would replace an earlier one.
    std::map<std::uint32_t, sim::Result> bySeed;
    std::vector<pollfd> open;
    for (const Worker& w : workers) {
        open.push_back({w.mFd, POLLIN, 0});
    }
    while (!open.empty()) {
        // Waits without a time limit. A poll that returns an error, for instance because a signal
        // interrupted it, is simply repeated.
        if (::poll(open.data(), open.size(), -1) < 0) {
            continue;
        }
        // The index moves on inside the body, because erasing an entry brings the next one to the
        // same position.
        for (std::size_t i = 0; i < open.size();) {
            // Any event counts, not just POLLIN: a closed pipe can be reported as a hang-up alone,
            // and the read below then returns 0.
            if (open[i].revents == 0) {
                ++i;
                continue;
            }
            // `open` shrinks as pipes end while `workers` keeps its size, so the positions drift
            // apart and the descriptor is what links them.
            Worker& w =
                *std::find_if(workers.begin(), workers.end(), [&](const Worker& x) { return x.mFd == open[i].fd; });
            char buffer[65536];
            const ssize_t n = ::read(w.mFd, buffer, sizeof buffer);
            if (n > 0) {
                w.mPending.append(buffer, static_cast<std::size_t>(n));
                // One read can bring several lines or a part of one. After "A\nB", A is parsed and
                // B waits in `mPending` until its newline arrives.
                for (std::size_t end; (end = w.mPending.find('\n')) != std::string::npos;) {
                    if (auto result = sim::FromJson(w.mPending.substr(0, end))) {
                        bySeed[result->mSeed] = std::move(*result);
                        // Passing 1.0 for the seed just counted makes the bar show the number of
                        // results received. The "seed" figure is thus a count here, not the seed
                        // that has finished.
                        bar.Show(static_cast<int>(bySeed.size()) - 1, 1.0);
                    } else {
                        // The loop carries on after a bad line, so the other children can still
                        // write and finish.
                        error = "a process sent back a result that does not read";
                    }
                    w.mPending.erase(0, end + 1);
                }
                ++i;
            } else {
                ::close(w.mFd);
                // End of file and a read error are treated alike here; the exit status checked
                // below tells whether the child finished properly.
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    // Waiting comes after the pipes are drained: a child blocked on a full pipe could not exit,
    // and the two processes would wait for each other.
    for (const Worker& w : workers) {
        int status = 0;
        ::waitpid(w.mPid, &status, 0);
        // Catches a child ended by a signal as well as one that left with code 1 after a failed
        // write.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            error = "a process playing seeds stopped early";
        }
    }
    std::vector<sim::Result> results;
    for (auto& [seed, result] : bySeed) {
        results.push_back(std::move(result));
    }
    // A more exact error set earlier is kept; this general one covers a shortfall that nothing
    // else explained.
    if (results.size() != runs.size() && error.empty()) {
        error = "only " + std::to_string(results.size()) + " of " + std::to_string(runs.size()) + " seeds came back";
    }
    return results;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"railyard-sim: plays Railyard headless with a sensible player and charts the pace of the game."};
    std::string policy = "active";
    double hours = 3.0;
    int seeds = 4;
    std::uint32_t firstSeed = 1;
    std::string out = "sim-out";
    double sessionMinutes = 5.0;
    double videoShare = 0.5;
    double sampleSeconds = 30.0;
    std::string tables;
    std::string summaryFile;
    int jobs = 1;
    app.add_option("--policy", policy, "How the player plays: active (without a break) or twice-a-day")
        ->check(CLI::IsMember({"active", "twice-a-day"}));
    app.add_option("--hours", hours, "Span: hours of play (active) or of wall clock (twice-a-day)")
        ->check(CLI::Range(0.01, 24.0 * 365.0));
    app.add_option("--seeds", seeds, "Number of games, seeds from --first-seed on")->check(CLI::Range(1, 1000));
    app.add_option("--first-seed", firstSeed, "Seed of the first game");
    app.add_option("--out", out, "Folder for the CSV files and the charts");
    app.add_option("--session-minutes", sessionMinutes, "twice-a-day: minutes of each session")
        ->check(CLI::Range(0.5, 600.0));
    app.add_option("--video-share", videoShare, "Share of the video offers the player watches")
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("--sample-seconds", sampleSeconds, "Play seconds between two rows of progress.csv")
        ->check(CLI::Range(1.0, 86400.0));
    app.add_option("--tables", tables, "Folder of the five tables to play instead of the installation's data/csv");
    app.add_option("--summary", summaryFile, "Also write the run's summary as JSON to this file");
    app.add_option("--jobs", jobs, "Seeds played at once, each in a process of its own")->check(CLI::Range(1, 64));
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return std::string("railyard-sim: ") + error.what() + " (see --help)\n";
    });
    // On a parse error or --help this macro prints the message and returns from main.
    CLI11_PARSE(app, argc, argv);
    // A range check lets "nan" through (every comparison with it is false).
    for (const auto& [name, value] : {std::pair<const char*, double>{"--hours", hours},
                                      {"--session-minutes", sessionMinutes},
                                      {"--video-share", videoShare},
                                      {"--sample-seconds", sampleSeconds}}) {
        // A bad option value ends with code 2, while failures further down return 1.
        if (!std::isfinite(value)) {
            std::cerr << "railyard-sim: " << name << ": not a finite number (see --help)\n";
            return 2;
        }
    }

    std::vector<std::filesystem::path> roots = GameApp::ResourceRoots();
    std::filesystem::path tableRoot;
    if (!tables.empty()) {
        std::string error;
        tableRoot = TableRoot(tables, error);
        if (tableRoot.empty()) {
            std::cerr << "railyard-sim: --tables: " << error << '\n';
            return 1;
        }
        // Has to happen before the check below and before the options copy `roots`, so that both
        // see the replacement tables.
        roots.insert(roots.begin(), tableRoot);
    }
    // Cleans up through its destructor, which covers every return from main below this point,
    // including a refusal of the tables. It lives until main ends because the games use the folder
    // while they run. Without --tables the path is empty and nothing is removed.
    struct RemoveTableRoot {
        std::filesystem::path mRoot;
        ~RemoveTableRoot() {
            // The overload with an error code is used so that a failed removal does not throw out
            // of a destructor.
            std::error_code ignored;
            if (!mRoot.empty()) {
                std::filesystem::remove_all(mRoot, ignored);
            }
        }
    } removeTableRoot{tableRoot};
    // A retune that breaks a table is said at once, as the game would refuse it.
    if (const auto damaged = ShippedTables::Check(roots)) {
        std::cerr << "railyard-sim: " << *damaged << '\n';
        return 1;
    }
    std::error_code ec;
    // A folder that already exists is not an error, so a run can write over the files of an
    // earlier one.
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::cerr << "railyard-sim: cannot use the folder " << out << ": " << ec.message() << '\n';
        return 1;
    }
    // The option check admits two words, so anything other than "active" is "twice-a-day" here.
    const sim::ePolicy kind = policy == "active" ? sim::ePolicy::ACTIVE : sim::ePolicy::TWICE_A_DAY;
    const bool wall = kind == sim::ePolicy::TWICE_A_DAY;

    std::vector<sim::Result> results;
    std::vector<sim::Options> runs;
    ProgressBar bar(seeds);
    // All options are built before any game starts, so that forked children inherit the complete
    // list and can pick their share by index.
    for (int i = 0; i < seeds; ++i) {
        sim::Options options;
        options.mResourceRoots = roots;
        options.mPolicy = kind;
        options.mSpanHours = hours;
        // Consecutive seeds: --first-seed 5 with --seeds 4 plays 5, 6, 7 and 8.
        options.mSeed = firstSeed + static_cast<std::uint32_t>(i);
        options.mSessionMinutes = sessionMinutes;
        options.mVideoShare = videoShare;
        options.mSampleSeconds = sampleSeconds;
        // A data folder for each process and seed keeps games played at once from sharing their
        // files. The id is the parent's even in a child, as the path is made before the fork.
        options.mDataDir = std::filesystem::temp_directory_path() /
                           ("railyard-sim-" + std::to_string(::getpid()) + "-" + std::to_string(options.mSeed));
        runs.push_back(options);
    }
    // One job plays in this process, where the callback can move the bar during a seed. With more
    // jobs the bar moves when a whole seed comes back.
    if (jobs <= 1) {
        for (int i = 0; i < seeds; ++i) {
            results.push_back(sim::Run(runs[static_cast<std::size_t>(i)], [&](double share) { bar.Show(i, share); }));
            bar.Show(i, 1.0);
        }
    } else {
        std::string error;
        // Capped at the number of seeds, so that no child is started without a game to play.
        results = PlayInProcesses(runs, std::min(jobs, seeds), bar, error);
        // Any error drops the results that did come back, so charts and medians are not drawn from
        // fewer seeds than asked for.
        if (!error.empty()) {
            bar.Finish();
            std::cerr << "railyard-sim: " << error << '\n';
            return 1;
        }
    }
    bar.Finish();

    // progress.csv: one row per sample and seed.
    {
        // The block closes the stream at its end, which flushes the rows. The size check near the
        // end of main relies on that.
        std::ofstream csv(std::filesystem::path(out) / "progress.csv");
        csv << "seed,play_s,wall_s,rank,highest_level,coin,exp,income_per_s,total_profit,trains_bought,ticket,rail,"
               "spent_trains,spent_tickets,spent_rails,videos\n";
        for (const sim::Result& result : results) {
            for (const sim::Sample& s : result.mSamples) {
                // The amounts spent go through llround so that they are written as whole numbers
                // and not in exponent form.
                csv << result.mSeed << ',' << s.mPlaySeconds << ',' << s.mWallSeconds << ',' << s.mRank << ','
                    << s.mHighest << ',' << s.mCoin << ',' << s.mExp << ',' << s.mIncome << ',' << s.mTotalProfit << ','
                    << s.mTrainsBought << ',' << s.mTickets << ',' << s.mRails << ',' << std::llround(s.mSpentTrains)
                    << ',' << std::llround(s.mSpentTickets) << ',' << std::llround(s.mSpentRails) << ',' << s.mVideos
                    << '\n';
            }
        }
    }
    // milestones.csv: when each level and rank was first reached.
    {
        std::ofstream csv(std::filesystem::path(out) / "milestones.csv");
        csv << "seed,kind,value,play_s,wall_s\n";
        for (const sim::Result& result : results) {
            auto row = [&](const char* what, int value, const sim::Moment& m) {
                csv << result.mSeed << ',' << what << ',' << value << ',' << m.mPlaySeconds << ',' << m.mWallSeconds
                    << '\n';
            };
            if (result.mFirstMerge) {
                // The two firsts have no level or rank, so their value column holds a fixed 1 and
                // the kind column tells them apart.
                row("first_merge", 1, *result.mFirstMerge);
            }
            if (result.mFirstPurchase) {
                row("first_purchase", 1, *result.mFirstPurchase);
            }
            for (const auto& [level, m] : result.mLevelReached) {
                row("level", level, m);
            }
            for (const auto& [rank, m] : result.mRankReached) {
                row("rank", rank, m);
            }
        }
    }

    // purchases.csv: every purchase.
    {
        std::ofstream csv(std::filesystem::path(out) / "purchases.csv");
        csv << "seed,play_s,wall_s,kind,id,price\n";
        // Indexed by the purchase's `mKind`, so the order must match those numbers: 0 train, 1
        // ticket, 2 rail. A new kind needs its name added here.
        const char* kinds[] = {"train", "ticket", "rail"};
        for (const sim::Result& result : results) {
            for (const sim::Purchase& p : result.mPurchases) {
                csv << result.mSeed << ',' << p.mPlaySeconds << ',' << p.mWallSeconds << ',' << kinds[p.mKind] << ','
                    << p.mId << ',' << std::llround(p.mPrice) << '\n';
            }
        }
    }

    // Charts.
    double longest = 0.0;
    // Takes the latest milestone of any seed, level or rank, so that the two milestone charts
    // share one time unit.
    for (const sim::Result& result : results) {
        for (const auto& [step, m] : result.mLevelReached) {
            longest = std::max(longest, wall ? m.mWallSeconds : m.mPlaySeconds);
        }
        for (const auto& [step, m] : result.mRankReached) {
            longest = std::max(longest, wall ? m.mWallSeconds : m.mPlaySeconds);
        }
    }
    const Unit unit = UnitFor(longest);
    const std::string who = kind == sim::ePolicy::ACTIVE
                                ? "active player"
                                : "twice a day, " + std::to_string(static_cast<int>(sessionMinutes)) + " min a session";
    const std::string spread = "line: median of " + std::to_string(seeds) + " seeds; band: fastest to slowest seed";
    const std::string timeAxis = std::string(wall ? "wall-clock " : "play ") + unit.mName;
    std::string error;
    // Combined with &=, which evaluates its right side regardless, so one failed chart does not
    // stop the next from being drawn.
    bool ok = true;
    {
        sim::Chart chart;
        chart.mTitle = "Time to reach each train level: " + who;
        chart.mSubtitle = spread;
        chart.mXLabel = "highest train level";
        chart.mYLabel = timeAxis;
        // Steps 1 to 28, both included, each reached or left as a gap. An empty name is passed
        // because the chart has a single series.
        chart.mSeries.push_back(MilestoneSeries(results, 1, 28, false, wall, unit.mSeconds, "", {40, 110, 200}));
        ok &= sim::WriteChart(chart, (std::filesystem::path(out) / "levels.png").string(), error);
    }
    {
        sim::Chart chart;
        chart.mTitle = "Time to reach each rank: " + who;
        chart.mSubtitle = spread;
        chart.mXLabel = "rank";
        chart.mYLabel = timeAxis;
        chart.mSeries.push_back(MilestoneSeries(results, 1, 29, true, wall, unit.mSeconds, "", {210, 90, 40}));
        ok &= sim::WriteChart(chart, (std::filesystem::path(out) / "ranks.png").string(), error);
    }
    {
        // Where the coins went: the median over seeds of the coins spent so far, by kind, beside all earned.
        sim::Chart chart;
        chart.mTitle = "Where the coins went: " + who;
        chart.mSubtitle =
            "coins spent so far by kind, and all coins earned: median of " + std::to_string(seeds) + " seeds";
        chart.mYLabel = "coins so far";
        chart.mLogY = true;
        double spanSeconds = 0.0;
        // This chart runs to the last sample of the longest game, not to the last milestone, so it
        // works out its own span and unit.
        for (const sim::Result& result : results) {
            if (!result.mSamples.empty()) {
                spanSeconds = std::max(spanSeconds, wall ? result.mSamples.back().mWallSeconds
                                                         : result.mSamples.back().mPlaySeconds);
            }
        }
        const Unit spanUnit = UnitFor(spanSeconds);
        chart.mXLabel = std::string(wall ? "wall-clock " : "play ") + spanUnit.mName;
        const struct {
            const char* mName;
            sim::Rgb mColor;
            // A plain function pointer is enough, since the lambdas below capture nothing. One
            // loop can then draw all four lines.
            double (*mValue)(const sim::Sample&);
        } kinds[] = {
            {"earned", {150, 150, 160}, [](const sim::Sample& s) { return static_cast<double>(s.mTotalProfit); }},
            {"trains", {40, 110, 200}, [](const sim::Sample& s) { return s.mSpentTrains; }},
            {"tickets", {60, 170, 90}, [](const sim::Sample& s) { return s.mSpentTickets; }},
            {"rails", {210, 90, 40}, [](const sim::Sample& s) { return s.mSpentRails; }},
        };
        const int points = 120;
        for (const auto& k : kinds) {
            sim::Series series;
            series.mName = k.mName;
            series.mColor = k.mColor;
            // Includes both ends, so 121 points. A span of 7200 s is read every 60 s.
            for (int p = 0; p <= points; ++p) {
                const double t = spanSeconds * p / points;
                std::vector<double> values;
                for (const sim::Result& result : results) {
                    // Finds the last sample at or before `t`, which relies on samples being in
                    // time order. With samples at 0, 30 and 60 s, t = 45 reads the one at 30. A
                    // game that ended sooner keeps its final value.
                    const sim::Sample* last = nullptr;
                    for (const sim::Sample& s : result.mSamples) {
                        if ((wall ? s.mWallSeconds : s.mPlaySeconds) > t) {
                            break;
                        }
                        last = &s;
                    }
                    // A seed with no sample yet at this time is left out of the median and not
                    // counted as 0.
                    if (last != nullptr) {
                        values.push_back(k.mValue(*last));
                    }
                }
                series.mX.push_back(t / spanUnit.mSeconds);
                const auto median = Median(values);
                // Zero has no place on a logarithmic axis, so it becomes a gap. A line therefore
                // starts where the median seed has spent something of that kind.
                series.mY.push_back(median && *median > 0.0 ? median : std::nullopt);
            }
            chart.mSeries.push_back(std::move(series));
        }
        ok &= sim::WriteChart(chart, (std::filesystem::path(out) / "coins.png").string(), error);
    }
    // The run goes on after this message, so the files are still checked and the summary still
    // printed; the failure shows in the exit code.
    if (!ok) {
        std::cerr << "railyard-sim: a chart could not be written: " << error << '\n';
    }

    for (const char* name : {"progress.csv", "milestones.csv", "purchases.csv"}) {
        // Each CSV has a header row, so a size of 0 means that nothing reached the disk. When the
        // size cannot be read, the call sets `ec` and does not throw, and the second test catches
        // it.
        if (std::filesystem::file_size(std::filesystem::path(out) / name, ec) == 0 || ec) {
            std::cerr << "railyard-sim: " << name << " could not be written in " << out << '\n';
            ok = false;
        }
    }

    // Summary.
    std::printf("policy %s, %d seeds, span %.2f h\n", policy.c_str(), seeds, hours);
    for (const sim::Result& result : results) {
        // The last sample stands for the state at the end of the game; back() needs every result
        // to hold at least one.
        const sim::Sample& end = result.mSamples.back();
        // The `mLongestWall` fields are printed as the longest stretch without news and the point
        // where it began, so "wall" there does not mean wall-clock time. Both are in seconds and
        // are turned into minutes here.
        std::printf("seed %u: played %.1f min (%d frames), rank %d, level %d, %llu coins/s; longest stretch without "
                    "news %.1f min from minute %.1f\n",
                    result.mSeed, result.mPlaySeconds / 60.0, result.mFrames, end.mRank, end.mHighest,
                    static_cast<unsigned long long>(end.mIncome), result.mLongestWallSeconds / 60.0,
                    result.mLongestWallStart / 60.0);
    }
    const nlohmann::json summary = Summary(results, kind);
    // Standard output gets the JSON on one line after a fixed word, easy for a script to pick out.
    // The optional file gets the same object indented.
    std::printf("summary: %s\n", summary.dump().c_str());
    if (!summaryFile.empty()) {
        std::ofstream file(summaryFile);
        file << summary.dump(2) << '\n';
        if (!file) {
            std::cerr << "railyard-sim: cannot write the summary to " << summaryFile << '\n';
            ok = false;
        }
    }
    std::printf("written: %s/progress.csv, milestones.csv, purchases.csv, levels.png, ranks.png, coins.png\n",
                out.c_str());
    // Returns 1 if a chart, a CSV or the summary file failed, even though the rest was written.
    return ok ? 0 : 1;
}
