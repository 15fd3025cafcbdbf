#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// The game's log: plain text lines in two levels. By default each line goes to standard error
/// as "[info] text" or "[error] text"; tests may capture the lines instead.
class Log {
public:
    enum class eLevel { INFO, ERROR };
    using Sink = std::function<void(eLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Error(std::string_view line);
    /// Replaces where lines go and returns the previous sink; an empty sink restores standard error.
    static Sink SetSink(Sink sink);
};

} // namespace engine
