#include "engine/web/WebStorage.h"

#include <emscripten.h>
#include <emscripten/threading.h>

// The bookkeeping lives on Module.railyardStorage, where the page (and its browser test) can
// read it: ready, error, syncs (copies finished), busy. Emscripten's file system belongs to the
// main thread; these run there.

EM_JS(void, railyard_mount_storage, (const char* folderText), {
    var folder = UTF8ToString(folderText);
    var storage = {folder : folder, ready : false, error : null, writes : 0, syncs : 0, busy : false, again : false};
    Module.railyardStorage = storage;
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
    // First every file of the folder, put into IndexedDB in one transaction made right now: a
    // page that is closing gets no more callbacks, but a transaction it made still commits.
    // (IDBFS's own copy first reads what the database holds, and only in that answer's callback
    // begins to write.) Entries have IDBFS's own shape, so its later copies and the next start
    // read them as its own.
    var db = IDBFS.dbs[storage.folder];
    if (db) {
        try {
            var transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
            var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
            var check = [storage.folder];
            while (check.length) {
                var path = check.pop();
                var stat = FS.stat(path);
                if (FS.isDir(stat.mode)) {
                    store.put({timestamp : stat.mtime, mode : stat.mode}, path);
                    FS.readdir(path).forEach(function(name) {
                        if (name != "." && name != "..") {
                            check.push(path + "/" + name);
                        }
                    });
                } else if (FS.isFile(stat.mode)) {
                    var node = FS.lookupPath(path).node;
                    var contents = new Uint8Array(MEMFS.getFileDataAsTypedArray(node));
                    store.put({timestamp : stat.mtime, mode : stat.mode, contents : contents}, path);
                }
            }
            // Committed now rather than when the page next returns to its event loop, which a
            // closing page never does.
            if (transaction.commit) {
                transaction.commit();
            }
            transaction.oncomplete = function() { storage.writes++; };
            transaction.onerror = function(event) {
                storage.error = String(transaction.error);
                console.error("[error] the game could not be kept in the browser's storage: " + transaction.error);
                event.preventDefault();
            };
        } catch (e) {
            storage.error = String(e);
            console.error("[error] the game could not be kept in the browser's storage: " + e);
        }
    }
    // Then IDBFS's full copy, which also removes what the folder no longer holds.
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
