// The game's save cipher compiled as the browser build compiles it: over the EVP-shaped shim
// (its include folder comes first for this file's library alone).
#include "foundation/Crypt.cpp"
