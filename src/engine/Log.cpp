/*
 * Sends each log line, with its level, to a single replaceable sink shared by the whole program.
 */
#include "engine/Log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace engine {

namespace {

void WriteToStandardError(Log::eLevel level, std::string_view line) {
    const char* prefix = level == Log::eLevel::ERROR ? "[error] " : "[info] ";
    std::string text = prefix;
    text.append(line);
    text.push_back('\n');
    std::fputs(text.c_str(), stderr);
}

Log::Sink& CurrentSink() {
    // Built on first use, so logging works even while other globals are still being initialised.
    static Log::Sink sink = WriteToStandardError;
    return sink;
}

} // namespace

void Log::Info(std::string_view line) { CurrentSink()(eLevel::INFO, line); }

void Log::Error(std::string_view line) { CurrentSink()(eLevel::ERROR, line); }

Log::Sink Log::SetSink(Sink sink) {
    // Calling an empty std::function throws, so an empty sink is swapped for the default.
    Sink previous = std::exchange(CurrentSink(), sink ? std::move(sink) : Sink(WriteToStandardError));
    return previous;
}

} // namespace engine
