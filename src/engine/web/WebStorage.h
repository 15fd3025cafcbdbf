#pragma once

#include <string>

namespace engine::web {

/// The persistent data folder of the browser build: a folder of emscripten's file system kept in
/// the page's IndexedDB (IDBFS). The files live in memory while the game runs; what IndexedDB
/// holds is read once before the game starts, and the folder is copied back after every change.
class WebStorage {
public:
    /// Mounts the folder and starts reading what IndexedDB kept of it; IsReady() turns true when
    /// that is done. A browser that refuses the storage (private mode, storage switched off)
    /// still gets an empty folder that lasts as long as the page, and one error line.
    static void Mount(const std::string& folder);
    static bool IsReady();
    /// Something in the folder was replaced: copies the folder to IndexedDB. The copy runs in
    /// the background; a change during a copy makes one more copy after it, so the last change
    /// always reaches the storage. Nothing happens before the folder is mounted and read.
    static void Changed();
};

} // namespace engine::web
