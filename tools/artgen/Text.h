#pragma once

#include "Geometry.h"

#include <string>

namespace artgen {

inline void AppendPiece(std::string& s, const std::string& v) { s += v; }
inline void AppendPiece(std::string& s, const char* v) { s += v; }
inline void AppendPiece(std::string& s, char v) { s += v; }
inline void AppendPiece(std::string& s, double v) { s += geom::Num(v); }
inline void AppendPiece(std::string& s, int v) { s += std::to_string(v); }

/// Joins text pieces and numbers (written with geom::Num) in one buffer. Used instead of chains of
/// "literal" + std::string, which also trip a false -Wrestrict warning in g++ 12.
template <typename... Args> std::string Cat(const Args&... args) {
    std::string s;
    (AppendPiece(s, args), ...);
    return s;
}

} // namespace artgen
