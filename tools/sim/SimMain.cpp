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

#include <unistd.h>

namespace {

/// The share of the whole run done, drawn as one line on standard error.
class ProgressBar {
public:
    explicit ProgressBar(int seeds) : mSeeds(seeds), mStart(std::chrono::steady_clock::now()) {}

    void Show(int seedIndex, double share) {
        const double done = (seedIndex + share) / mSeeds;
        const int filled = static_cast<int>(done * cWidth);
        if (filled == mShown && share < 1.0) {
            return;
        }
        mShown = filled;
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
        std::fprintf(stderr, "\r[%s%s] %3d%%  seed %d/%d  %.0f s", std::string(filled, '#').c_str(),
                     std::string(cWidth - filled, '.').c_str(), static_cast<int>(done * 100.0), seedIndex + 1, mSeeds,
                     elapsed);
        std::fflush(stderr);
    }
    void Finish() { std::fprintf(stderr, "\n"); }

private:
    static constexpr int cWidth = 40;
    int mSeeds;
    int mShown = -1;
    std::chrono::steady_clock::time_point mStart;
};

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
    double mSeconds;
};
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
        std::vector<double> times;
        for (const sim::Result& result : results) {
            const auto& reached = rank ? result.mRankReached : result.mLevelReached;
            if (const auto it = reached.find(step); it != reached.end()) {
                times.push_back((wall ? it->second.mWallSeconds : it->second.mPlaySeconds) / unit);
            }
        }
        series.mX.push_back(step);
        const bool most = times.size() * 2 > results.size();
        series.mY.push_back(most ? Median(times) : std::nullopt);
        series.mLow.push_back(times.empty() ? std::nullopt
                                            : std::optional<double>(*std::min_element(times.begin(), times.end())));
        series.mHigh.push_back(times.empty() ? std::nullopt
                                             : std::optional<double>(*std::max_element(times.begin(), times.end())));
    }
    return series;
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
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return std::string("railyard-sim: ") + error.what() + " (see --help)\n";
    });
    CLI11_PARSE(app, argc, argv);
    // A range check lets "nan" through (every comparison with it is false).
    for (const auto& [name, value] : {std::pair<const char*, double>{"--hours", hours},
                                      {"--session-minutes", sessionMinutes},
                                      {"--video-share", videoShare},
                                      {"--sample-seconds", sampleSeconds}}) {
        if (!std::isfinite(value)) {
            std::cerr << "railyard-sim: " << name << ": not a finite number (see --help)\n";
            return 2;
        }
    }

    // A retune that breaks a table is said at once, as the game would refuse it.
    if (const auto damaged = ShippedTables::Check(GameApp::ResourceRoots())) {
        std::cerr << "railyard-sim: " << *damaged << '\n';
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::cerr << "railyard-sim: cannot use the folder " << out << ": " << ec.message() << '\n';
        return 1;
    }
    const sim::ePolicy kind = policy == "active" ? sim::ePolicy::ACTIVE : sim::ePolicy::TWICE_A_DAY;
    const bool wall = kind == sim::ePolicy::TWICE_A_DAY;

    std::vector<sim::Result> results;
    ProgressBar bar(seeds);
    for (int i = 0; i < seeds; ++i) {
        sim::Options options;
        options.mPolicy = kind;
        options.mSpanHours = hours;
        options.mSeed = firstSeed + static_cast<std::uint32_t>(i);
        options.mSessionMinutes = sessionMinutes;
        options.mVideoShare = videoShare;
        options.mSampleSeconds = sampleSeconds;
        options.mDataDir = std::filesystem::temp_directory_path() /
                           ("railyard-sim-" + std::to_string(::getpid()) + "-" + std::to_string(options.mSeed));
        results.push_back(sim::Run(options, [&](double share) { bar.Show(i, share); }));
        bar.Show(i, 1.0);
    }
    bar.Finish();

    // progress.csv: one row per sample and seed.
    {
        std::ofstream csv(std::filesystem::path(out) / "progress.csv");
        csv << "seed,play_s,wall_s,rank,highest_level,coin,exp,income_per_s,total_profit,trains_bought,ticket,rail,"
               "spent_trains,spent_tickets,spent_rails,videos\n";
        for (const sim::Result& result : results) {
            for (const sim::Sample& s : result.mSamples) {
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
    bool ok = true;
    {
        sim::Chart chart;
        chart.mTitle = "Time to reach each train level: " + who;
        chart.mSubtitle = spread;
        chart.mXLabel = "highest train level";
        chart.mYLabel = timeAxis;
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
            for (int p = 0; p <= points; ++p) {
                const double t = spanSeconds * p / points;
                std::vector<double> values;
                for (const sim::Result& result : results) {
                    const sim::Sample* last = nullptr;
                    for (const sim::Sample& s : result.mSamples) {
                        if ((wall ? s.mWallSeconds : s.mPlaySeconds) > t) {
                            break;
                        }
                        last = &s;
                    }
                    if (last != nullptr) {
                        values.push_back(k.mValue(*last));
                    }
                }
                series.mX.push_back(t / spanUnit.mSeconds);
                const auto median = Median(values);
                series.mY.push_back(median && *median > 0.0 ? median : std::nullopt);
            }
            chart.mSeries.push_back(std::move(series));
        }
        ok &= sim::WriteChart(chart, (std::filesystem::path(out) / "coins.png").string(), error);
    }
    if (!ok) {
        std::cerr << "railyard-sim: a chart could not be written: " << error << '\n';
    }

    for (const char* name : {"progress.csv", "milestones.csv", "purchases.csv"}) {
        if (std::filesystem::file_size(std::filesystem::path(out) / name, ec) == 0 || ec) {
            std::cerr << "railyard-sim: " << name << " could not be written in " << out << '\n';
            ok = false;
        }
    }

    // Summary.
    std::printf("policy %s, %d seeds, span %.2f h\n", policy.c_str(), seeds, hours);
    for (const sim::Result& result : results) {
        const sim::Sample& end = result.mSamples.back();
        std::printf("seed %u: played %.1f min (%d frames), rank %d, level %d, %llu coins/s; longest stretch without "
                    "news %.1f min from minute %.1f\n",
                    result.mSeed, result.mPlaySeconds / 60.0, result.mFrames, end.mRank, end.mHighest,
                    static_cast<unsigned long long>(end.mIncome), result.mLongestWallSeconds / 60.0,
                    result.mLongestWallStart / 60.0);
    }
    std::printf("written: %s/progress.csv, milestones.csv, purchases.csv, levels.png, ranks.png, coins.png\n",
                out.c_str());
    return ok ? 0 : 1;
}
