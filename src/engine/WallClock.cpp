#include "engine/WallClock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

constexpr const char* cMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    constexpr int cDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : cDays[month - 1];
}

/// The number written by `count` digits at `at`, or -1 when one of them is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<WallClock::TimePoint> Refuse(std::string* why, std::string reason) {
    if (why != nullptr) {
        *why = std::move(reason);
    }
    return std::nullopt;
}

} // namespace

bool WallClock::Advance(double seconds) {
    if (!std::isfinite(seconds)) {
        return false;
    }
    if (!mInjected) {
        return true;
    }
    // Checked in seconds as a double first, so an absurd jump is refused before it could
    // overflow the nanosecond count.
    const double target = std::chrono::duration<double>(mNow.time_since_epoch()).count() + seconds;
    if (target < static_cast<double>(cEarliestSeconds) || target > static_cast<double>(cLatestSeconds)) {
        return false;
    }
    mNow += Step(seconds);
    return true;
}

bool WallClock::InRange(TimePoint time) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    return seconds >= cEarliestSeconds && seconds <= cLatestSeconds;
}

std::optional<WallClock::TimePoint> WallClock::ParseLocal(std::string_view text, std::string* why) {
    // YYYY-MM-DDThh:mm:ss[.f...]: every field at a fixed place, digits only (so no signs, no
    // spaces inside a field and no three-digit hours).
    constexpr std::size_t cWholeLength = 19;
    constexpr std::size_t cMaxFractionDigits = 9;
    const bool shaped = text.size() >= cWholeLength && text[4] == '-' && text[7] == '-' &&
                        (text[10] == 'T' || text[10] == ' ') && text[13] == ':' && text[16] == ':';
    const int year = shaped ? Digits(text, 0, 4) : -1;
    const int month = shaped ? Digits(text, 5, 2) : -1;
    const int day = shaped ? Digits(text, 8, 2) : -1;
    const int hour = shaped ? Digits(text, 11, 2) : -1;
    const int minute = shaped ? Digits(text, 14, 2) : -1;
    const int second = shaped ? Digits(text, 17, 2) : -1;
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) {
        return Refuse(why, "not a local ISO 8601 time (YYYY-MM-DDThh:mm:ss)");
    }
    double fraction = 0.0;
    const std::string_view rest = text.substr(cWholeLength);
    if (!rest.empty()) {
        if (rest.front() != '.' || rest.size() < 2 || rest.size() > 1 + cMaxFractionDigits) {
            return Refuse(why, "only a fraction of one to nine digits (.250) may follow the seconds");
        }
        double scale = 0.1;
        for (char c : rest.substr(1)) {
            if (c < '0' || c > '9') {
                return Refuse(why, "only a fraction of one to nine digits (.250) may follow the seconds");
            }
            fraction += (c - '0') * scale;
            scale /= 10.0;
        }
    }
    if (year < cFirstYear || year > cLastYear) {
        return Refuse(why, "the year must lie within " + std::to_string(cFirstYear) + ".." + std::to_string(cLastYear));
    }
    if (month < 1 || month > 12) {
        return Refuse(why, "no month " + std::to_string(month));
    }
    if (day < 1 || day > DaysInMonth(year, month)) {
        return Refuse(why,
                      "no day " + std::to_string(day) + " in " + cMonthNames[month - 1] + " " + std::to_string(year));
    }
    if (hour > 23 || minute > 59 || second > 59) {
        return Refuse(why, "hours run 0-23, minutes and seconds 0-59");
    }
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1; // let the C library decide whether summer time applies
    parts.tm_wday = -1;  // mktime fills it in on success: tells an error from the moment 1 s before 1970
    const std::time_t seconds = std::mktime(&parts);
    if (seconds == static_cast<std::time_t>(-1) && parts.tm_wday == -1) {
        return Refuse(why, "the C library cannot place this local time");
    }
    // mktime moves impossible fields on silently (a skipped summer-time hour becomes the next
    // one): only a time that reads back unchanged is one the local clock shows.
    if (parts.tm_year != year - 1900 || parts.tm_mon != month - 1 || parts.tm_mday != day || parts.tm_hour != hour ||
        parts.tm_min != minute || parts.tm_sec != second) {
        return Refuse(why, "the local clock skips this time (summer time begins)");
    }
    return std::chrono::system_clock::from_time_t(seconds) +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(fraction));
}

std::string WallClock::FormatLocal(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(time - std::chrono::system_clock::from_time_t(seconds))
            .count();
    std::time_t whole = seconds;
    if (millis < 0) { // to_time_t may round up; keep the fraction positive
        millis += 1000;
        whole -= 1;
    }
    std::tm parts{};
    localtime_r(&whole, &parts);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(millis));
    return buffer;
}

} // namespace engine
