#include "engine/web/WebStorage.h"

#include <emscripten.h>
#include <emscripten/threading.h>

// The bookkeeping lives on Module.railyardStorage, where the page (and its browser test) can
// read it: ready, error, syncs (copies finished), busy. Emscripten's file system belongs to the
// main thread; these run there.

EM_JS(void, railyard_mount_storage, (const char* folderText), {
    var storage = {ready : false, error : null, syncs : 0, busy : false, again : false};
    Module.railyardStorage = storage;
    var folder = UTF8ToString(folderText);
    try {
        FS.mkdirTree(folder);
    } catch (e) {
    }
    try {
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        storage.error = String(e);
        storage.ready = true;
        console.error("[error] the browser's storage cannot be used (" + e +
                      "): this game lasts until the page closes");
        return;
    }
    FS.syncfs(
        true, function(error) {
            if (error) {
                storage.error = String(error);
                console.error("[error] the browser's storage could not be read (" + error + "): the game starts anew");
            }
            storage.ready = true;
        });
});

EM_JS(int, railyard_storage_ready, (), { return Module.railyardStorage && Module.railyardStorage.ready ? 1 : 0; });

EM_JS(void, railyard_copy_to_storage, (), {
    var storage = Module.railyardStorage;
    if (!storage || !storage.ready) {
        return;
    }
    if (storage.busy) {
        storage.again = true;
        return;
    }
    var copy = function() {
        storage.busy = true;
        storage.again = false;
        FS.syncfs(
            false, function(error) {
                storage.busy = false;
                if (error) {
                    storage.error = String(error);
                    console.error("[error] the game could not be kept in the browser's storage: " + error);
                } else {
                    storage.syncs++;
                }
                if (storage.again) {
                    copy();
                }
            });
    };
    copy();
});

namespace engine::web {

void WebStorage::Mount(const std::string& folder) { railyard_mount_storage(folder.c_str()); }

bool WebStorage::IsReady() { return railyard_storage_ready() != 0; }

void WebStorage::Changed() {
    if (emscripten_is_main_runtime_thread()) {
        railyard_copy_to_storage();
    } else {
        emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, &railyard_copy_to_storage);
    }
}

} // namespace engine::web
