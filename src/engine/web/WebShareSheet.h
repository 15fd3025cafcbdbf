#pragma once

#include "engine/Backend.h"

#include <cstdint>

namespace engine::web {

/// The browser's share sheet. A picture goes through the Web Share API as a PNG file where the
/// browser can share files, with the text and the link; elsewhere the picture is offered as a
/// download ("railyard.png"). Without a picture the text and the link go through the Web Share
/// API, else they are offered as a download ("railyard.txt"). The browser's sheet answers later:
/// a share is taken once the sheet is open or the download offered, and a sheet that then fails
/// (other than by the player closing it) offers the download instead. Nothing is kept in the
/// data folder. Main thread only, in answer to a touch (a browser opens its sheet only then).
class WebShareSheet : public ShareSheet {
public:
    static constexpr std::uintmax_t cMaxImageBytes = 64u * 1024u * 1024u; ///< a screenshot is far smaller
    static constexpr const char* cImageName = "railyard.png";
    static constexpr const char* cTextName = "railyard.txt";

    Result Share(const std::filesystem::path& dataFolder, const std::string& text, const std::string& url,
                 const std::filesystem::path& image) override;
};

} // namespace engine::web
