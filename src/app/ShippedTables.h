#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// The five balance tables of the installation, checked as a whole before anything reads the
/// player's save or starts a scene. They are the installation's, not the player's: a damaged one
/// stops the program rather than let the game judge, load or save a good game against it. Each
/// table's owner states its rules; this runs them in order.
class ShippedTables {
public:
    /// The first table that breaks its owner's rules, as one line ("table train_data: row 7,
    /// column 5 (Speed): nan is not a finite number"), or nothing when all five hold. Looks the
    /// tables up in `resourceRoots` as the game does, and reads nothing else.
    static std::optional<std::string> Check(const std::vector<std::filesystem::path>& resourceRoots);
    /// The names of the five tables under csv/, in the order they are checked.
    static std::vector<std::string> Names();
};
