#pragma once

#include <string>
#include <string_view>

namespace engine::web {

/// Offers `bytes` to the player as a file named `name` of the media type `type`, as a link
/// the page follows at once: the browser saves it where it saves downloads (or asks where).
/// Main thread only; the page keeps its copy of the bytes for a minute.
void OfferDownload(const std::string& name, std::string_view bytes, const std::string& type);

} // namespace engine::web
