#include "engine/web/WebDownload.h"

#include <emscripten.h>

// The bytes are copied out of the program's memory (shared with its worker, which a Blob does
// not take) into a Blob behind an object URL, followed by an unseen link with "download".
EM_JS(void, engine_web_offer_download, (const char* name, const char* bytes, int size, const char* type), {
    var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {
        type:
            UTF8ToString(type)
    });
    var link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    setTimeout(
        function() {
            URL.revokeObjectURL(link.href);
            link.remove();
        },
        60000);
});

namespace engine::web {

void OfferDownload(const std::string& name, std::string_view bytes, const std::string& type) {
    engine_web_offer_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()), type.c_str());
}

} // namespace engine::web
