/*
 * Finds the data folder by testing places derived from the running program's path, unless Use has
 * named one. Folder keeps the result in sFolder, so the search runs at most once. The mutex covers
 * both the choice and the search.
 */
#include "foundation/GameData.h"

#include <mutex>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::mutex sMutex;
std::optional<fs::path> sFolder; ///< the folder in use, once chosen or found

} // namespace

fs::path GameData::ProgramFile() {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec || !program.is_absolute()) {
        return {};
    }
    return program;
}

std::vector<fs::path> GameData::Candidates(const fs::path& program) {
    if (program.empty()) {
        std::error_code ec;
        return {fs::current_path(ec)};
    }
    const fs::path beside = program.parent_path();
    const fs::path above = beside.parent_path();
    // For /opt/bin/game this gives /opt/share/railyard, /opt/bin and /opt, and Folder takes the
    // first that holds data.
    std::vector<fs::path> candidates = {above / cInstalledFolder, beside};
    if (above != beside) { // not the root folder
        candidates.push_back(above);
    }
    return candidates;
}

bool GameData::HoldsData(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder / cDataFolder, ec) && fs::is_directory(folder / cAssetFolder, ec);
}

std::vector<fs::path> GameData::Roots(const fs::path& folder) { return {folder / cDataFolder, folder / cAssetFolder}; }

void GameData::Use(fs::path folder) {
    const std::lock_guard lock(sMutex);
    sFolder = std::move(folder);
}

fs::path GameData::Folder() {
    const std::lock_guard lock(sMutex);
    if (!sFolder) {
        // An empty path is stored before the search, so a failed search is remembered as well and
        // the return below has a value.
        sFolder.emplace();
        for (const fs::path& candidate : Candidates(ProgramFile())) {
            if (HoldsData(candidate)) {
                *sFolder = candidate;
                break;
            }
        }
    }
    return *sFolder;
}
