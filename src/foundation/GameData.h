#pragma once

#include <filesystem>
#include <vector>

/// The game's read-only data folder: the shipped tables, texts, animations and licence notices in
/// its data/, the generated art and sound in its assets/. An installed game keeps it in the
/// prefix's share/railyard/ (the program in the prefix's bin/); a build folder holds data/ and
/// assets/ beside the program. Nothing of the machine that built the program is compiled in: the
/// folder is found from the program's own path, or named on the command line or in the
/// environment (the program's choice, GameApp::FindData).
class GameData {
public:
    /// The environment variable that names the data folder.
    static constexpr const char* cVariable = "RAILYARD_DATA";
    /// The data folder of an installation, under its prefix.
    static constexpr const char* cInstalledFolder = "share/railyard";
    static constexpr const char* cDataFolder = "data";    ///< the shipped files, in a data folder
    static constexpr const char* cAssetFolder = "assets"; ///< the generated art and sound, in a data folder

    /// The running program's file (/proc/self/exe, links resolved); empty where the system does not say.
    static std::filesystem::path ProgramFile();
    /// The folders a program at `program` looks in, in order: the prefix's share/railyard (the
    /// program in the prefix's bin/), the program's own folder (a build folder), and the folder
    /// above it (a test or a tool in a subfolder of a build folder). Only the current folder when
    /// the program's path is unknown (the browser's package is unpacked where the program starts).
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& program);
    /// Whether `folder` holds both halves of a data folder (it may still lack files).
    static bool HoldsData(const std::filesystem::path& folder);
    /// The resource roots of a data folder, searched in this order: data/, then assets/.
    static std::vector<std::filesystem::path> Roots(const std::filesystem::path& folder);

    /// Makes `folder` the one the game reads; the program calls it before the engine starts.
    static void Use(std::filesystem::path folder);
    /// The folder in use: the one given to Use, else the first of this program's candidates that
    /// holds a data folder (the tests and tools of a build folder), else empty.
    static std::filesystem::path Folder();
};
