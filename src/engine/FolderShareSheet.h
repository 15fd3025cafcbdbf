#pragma once

#include "engine/Backend.h"

#include <cstdint>

namespace engine {

/// The share sheet of a desktop and of the headless backend: each share becomes a text file
/// (the text, then the link) and, with a picture, a copy of it, in the folder "share" of the data
/// folder, for the player to pick up. The names are the sheet's own ("share-00001.txt" and
/// "share-00001.png", the next free number), created only where no file is, so no share
/// overwrites another, and nothing the text or the picture's path holds chooses where a file goes.
/// A "share" that is not a plain folder (a file, a link) is refused rather than followed.
class FolderShareSheet : public ShareSheet {
public:
    static constexpr const char* cFolder = "share";
    static constexpr std::uintmax_t cMaxImageBytes = 64u * 1024u * 1024u; ///< a screenshot is far smaller
    static constexpr int cMaxNumber = 99999;                              ///< then the folder is full

    Result Share(const std::filesystem::path& dataFolder, const std::string& text, const std::string& url,
                 const std::filesystem::path& image) override;

private:
    int mNext = 1; ///< where the search for a free number starts
};

} // namespace engine
