#pragma once

#include <cstdlib>

/// A positive whole number from the environment (a longer run asked for on the command line),
/// or `fallback` when the variable is unset, empty or not such a number.
inline long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) {
        return fallback;
    }
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *end == '\0' && value > 0 ? value : fallback;
}
