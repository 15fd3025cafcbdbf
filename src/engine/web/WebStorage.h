#pragma once

#include <string>

namespace engine::web {

/// The persistent data folder of the browser build: a folder of emscripten's file system kept in
/// the page's IndexedDB (IDBFS). The files live in memory while the game runs; what IndexedDB
/// holds is read once before the game starts, and the folder is copied back after every change.
class WebStorage {
public:
    /// Mounts the folder and starts reading what IndexedDB kept of it; IsReady() turns true when
    /// that is done, and the newer files of the quick copy in localStorage (see Changed) are in. A browser that refuses
    /// the storage (private mode, storage switched off) still gets an empty folder that lasts as long as the page, and
    /// one error line.
    static void Mount(const std::string& folder);
    static bool IsReady();
    /// Something in the folder was replaced: copies the folder to localStorage, done when the call
    /// returns (small folders only), and to IndexedDB. Every file is put
    /// into the database at once, in a transaction that commits even when the page is closing;
    /// then a full copy runs in the background that also drops removed files (a change during
    /// it makes one more after it). Nothing happens before the folder is mounted and read.
    static void Changed();
};

} // namespace engine::web
