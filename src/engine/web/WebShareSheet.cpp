#include "engine/web/WebShareSheet.h"

#include "engine/DurableFile.h"
#include "engine/web/WebDownload.h"

#include <emscripten.h>

#include <system_error>

// 1 when the browser's sheet was opened, 0 when it cannot share this (no Web Share API, or no
// sharing of files for a picture). A sheet that fails later, other than by the player closing
// it, asks for the download (engine_share_fallback).
EM_JS(int, engine_web_share, (const char* text, const char* url, const char* name, const char* bytes, int size), {
    if (!navigator.share) {
        return 0;
    }
    var data = {text : UTF8ToString(text), url : UTF8ToString(url)};
    if (size > 0) {
        var file = new File([HEAPU8.slice(bytes, bytes + size)], UTF8ToString(name), {
            type:
                "image/png"
        });
        if (!navigator.canShare || !navigator.canShare({files : [file]})) {
            return 0;
        }
        data.files = [file];
    }
    navigator.share(data).catch(function(error) {
        if (error && error.name == "AbortError") {
            return; // the player closed the sheet
        }
        console.warn("the browser's share sheet failed (" + error + "): the share is offered as a download");
        Module["_engine_share_fallback"]();
    });
    return 1;
});

namespace engine::web {

namespace fs = std::filesystem;

namespace {

ShareSheet::Result Refused(std::string why) {
    ShareSheet::Result result;
    result.mError = std::move(why);
    return result;
}

/// The share as a download, once asked for by the page (the sheet failed after it opened).
struct Fallback {
    std::string mName;
    std::string mBytes;
    std::string mType;
};
Fallback sFallback;

} // namespace

ShareSheet::Result WebShareSheet::Share(const fs::path&, const std::string& text, const std::string& url,
                                        const fs::path& image) {
    std::string picture;
    if (!image.empty()) {
        std::error_code error;
        if (fs::symlink_status(image, error).type() != fs::file_type::regular) {
            return Refused("no picture to share at " + image.string());
        }
        const std::uintmax_t size = fs::file_size(image, error);
        if (error || size == 0 || size > cMaxImageBytes) {
            return Refused("the picture " + image.string() + " is empty or too large to share");
        }
        DurableFile::ReadResult read = DurableFile::Read(image);
        if (read.mState != DurableFile::eRead::READ) {
            return Refused("cannot read the picture " + image.string() + ": " + read.mError);
        }
        picture = std::move(read.mBytes);
    }
    sFallback = picture.empty() ? Fallback{cTextName, text + url + "\n", "text/plain;charset=utf-8"}
                                : Fallback{cImageName, picture, "image/png"};
    Result result;
    result.mShared = true;
    if (engine_web_share(text.c_str(), url.c_str(), cImageName, picture.data(), static_cast<int>(picture.size())) ==
        0) {
        OfferDownload(sFallback.mName, sFallback.mBytes, sFallback.mType);
    }
    return result;
}

} // namespace engine::web

extern "C" {

/// The page's answer to a share sheet that failed after it opened: the last share as a download.
EMSCRIPTEN_KEEPALIVE void engine_share_fallback() {
    engine::web::OfferDownload(engine::web::sFallback.mName, engine::web::sFallback.mBytes,
                               engine::web::sFallback.mType);
}
}
