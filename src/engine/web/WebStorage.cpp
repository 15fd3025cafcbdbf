#include "engine/web/WebStorage.h"

#include <emscripten.h>
#include <emscripten/threading.h>

// The bookkeeping lives on Module.railyardStorage, where the page (and its browser test) can
// read it: ready, error, syncs (copies finished), busy. Emscripten's file system belongs to the
// main thread; these run there.

// Beside IndexedDB, the page's localStorage keeps a copy of the whole folder, written at once
// with every change: a closing page may be gone before IndexedDB has committed, but a write to
// localStorage is done when the call returns. The copy is one item, "railyard-folder:" and the
// folder's path: {saved: the time it was written, files: {path: {time, bytes}}}, each file's
// bytes as a string of character codes 0 to 255. The start reconciles the two: the newer of each
// file wins.
EM_JS(void, railyard_define_folder_copy, (), {
    var copies = {};
    copies.key = function(folder) { return "railyard-folder:" + folder; };
    // The copy holds small files only; a folder past this size keeps IndexedDB alone.
    copies.limit = 1 << 20;
    // Every regular file under the folder: {path: stat}.
    copies.files = function(folder) {
        var found = {};
        var check = [folder];
        while (check.length) {
            var path = check.pop();
            var stat = FS.stat(path);
            if (FS.isDir(stat.mode)) {
                FS.readdir(path).forEach(function(name) {
                    if (name != "." && name != "..") {
                        check.push(path + "/" + name);
                    }
                });
            } else if (FS.isFile(stat.mode)) {
                found[path] = stat;
            }
        }
        return found;
    };
    copies.write = function(storage) {
        var key = copies.key(storage.folder);
        try {
            var files = {};
            var size = 0;
            var found = copies.files(storage.folder);
            Object.keys(found).forEach(function(path) {
                var bytes = FS.readFile(path);
                size += bytes.length;
                if (size > copies.limit) {
                    throw new Error("the folder is larger than " + copies.limit + " bytes");
                }
                var text = "";
                for (var at = 0; at < bytes.length; at += 8192) {
                    text += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
                }
                files[path] = {time : found[path].mtime.getTime(), bytes : text};
            });
            localStorage.setItem(key, JSON.stringify({saved : Date.now(), files : files}));
            storage.copies++;
        } catch (e) {
            // An old copy must not win over the newer files IndexedDB is given.
            try {
                localStorage.removeItem(key);
            } catch (ignored) {
            }
            if (!storage.copyError) {
                console.info("[info] the quick copy of the game beside the browser's storage is off: " + e);
            }
            storage.copyError = String(e);
        }
    };
    // After IndexedDB's files are in the folder: each file of the copy that is newer than the
    // folder's (or that the folder lacks) replaces it. When the copy is newer than every file of
    // the folder, the copy is the folder as it was last, and the files it lacks were removed since.
    // The number of files the copy changed.
    copies.restore = function(storage) {
        var text = null;
        try {
            text = localStorage.getItem(copies.key(storage.folder));
        } catch (e) {
            return 0;
        }
        if (!text) {
            return 0;
        }
        var copy = null;
        try {
            copy = JSON.parse(text);
        } catch (e) {
        }
        if (!copy || typeof copy.saved != "number" || !copy.files || typeof copy.files != "object") {
            console.error("[error] the quick copy of the game beside the browser's storage is damaged and is left out");
            return 0;
        }
        var prefix = storage.folder + "/";
        var present = {};
        var newest = 0;
        var found = copies.files(storage.folder);
        Object.keys(found).forEach(function(path) {
            present[path] = found[path].mtime.getTime();
            newest = Math.max(newest, present[path]);
        });
        var changed = 0;
        Object.keys(copy.files).forEach(function(path) {
            var file = copy.files[path];
            if (!path.startsWith(prefix) || path.split("/").indexOf("..") >= 0 || !file ||
                typeof file.time != "number" || typeof file.bytes != "string") {
                return;
            }
            if (present.hasOwnProperty(path) && present[path] >= file.time) {
                return;
            }
            var bytes = new Uint8Array(file.bytes.length);
            for (var i = 0; i < bytes.length; i++) {
                bytes[i] = file.bytes.charCodeAt(i) & 0xff;
            }
            try {
                FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
                FS.writeFile(path, bytes);
                FS.utime(path, file.time, file.time);
                changed++;
            } catch (e) {
                console.error("[error] " + path + " could not be taken from the quick copy: " + e);
            }
        });
        if (copy.saved >= newest) {
            Object.keys(present).forEach(function(path) {
                if (!copy.files.hasOwnProperty(path)) {
                    try {
                        FS.unlink(path);
                        changed++;
                    } catch (e) {
                    }
                }
            });
        }
        return changed;
    };
    Module.railyardFolderCopy = copies;
});

EM_JS(void, railyard_mount_storage, (const char* folderText), {
    var folder = UTF8ToString(folderText);
    var storage = {
        folder : folder,
        ready : false,
        error : null,
        writes : 0,
        syncs : 0,
        busy : false,
        again : false,
        copies : 0, // quick copies written
        copyError : null,
        restored : 0 // files the start took from the quick copy
    };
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
            storage.restored = Module.railyardFolderCopy.restore(storage);
            if (storage.restored > 0) {
                console.info("[info] " + storage.restored +
                             " file(s) of the game came from the quick copy, newer than the browser's storage");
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
    // First the quick copy, done when the call returns.
    Module.railyardFolderCopy.write(storage);
    // Then every file of the folder, put into IndexedDB in one transaction made right now: a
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

void WebStorage::Mount(const std::string& folder) {
    railyard_define_folder_copy();
    railyard_mount_storage(folder.c_str());
}

bool WebStorage::IsReady() { return railyard_storage_ready() != 0; }

void WebStorage::Changed() {
    if (emscripten_is_main_runtime_thread()) {
        railyard_copy_to_storage();
    } else {
        emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, &railyard_copy_to_storage);
    }
}

} // namespace engine::web
