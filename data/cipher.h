#pragma once
// How every store is encrypted; the writer and the reader use the same
// settings, set after the key and before the first read.
//
// The store passwords are fixed and public, so the key derivation protects
// nothing: a few rounds instead of the engine's 64,000 keep the open of a
// store under a millisecond instead of 30–100 ms. Pages of 4 KiB instead of
// 1 KiB mean fewer pages (each decrypted and checked on its own) per read.
#include <sqlite3.h>

namespace cx::data::cipher {

inline constexpr char kSettings[] = "PRAGMA kdf_iter = 64; PRAGMA cipher_page_size = 4096;";

// The settings of stores written before these: the engine's defaults.
inline constexpr char kFormerSettings[] = "PRAGMA kdf_iter = 64000; PRAGMA cipher_page_size = 1024;";

inline bool apply(sqlite3 *db, const char *settings = kSettings)
{
    return sqlite3_exec(db, settings, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace cx::data::cipher
