/*
 * Puts a SQLite VFS in front of the default one, so tests can make writes fail, make databases
 * read-only and count syncs. The constructor registers the wrapper as default; SQLite then opens
 * files through x_open, which opens the real file and attaches a method table that forwards to it.
 * The callbacks read the switches of the single live FaultyVfs through a global pointer at each
 * call, so a test may flip them while a database is open. The destructor makes the real VFS the
 * default again.
 */
#include "support/faulty_vfs.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace cb::test {

namespace {

// Null while no FaultyVfs lives; the callbacks then forward without faults or counting.
FaultyVfs* g_faults = nullptr;
sqlite3_vfs* g_real = nullptr;
// Static because SQLite keeps the pointer given at registration instead of a copy.
sqlite3_vfs g_vfs;

// SQLite allocates szOsFile bytes and passes them as a sqlite3_file*. The base must stay the first
// member, or the casts between the two types would be wrong.
struct File {
  sqlite3_file base;
  sqlite3_file* real;  // the real file lives right after this struct
  bool log;            // a write-ahead log
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int x_close(sqlite3_file* f) {
  // A real file without methods was never opened, so there is nothing to close.
  const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
  return rc;
}
int x_read(sqlite3_file* f, void* p, int n, sqlite3_int64 off) { return real(f)->pMethods->xRead(real(f), p, n, off); }
int x_write(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
  // Fails before the real write, so the file's contents stay as they were. Reads, truncations and
  // syncs still work on a full disk.
  if (g_faults && g_faults->disk_full) return SQLITE_FULL;
  return real(f)->pMethods->xWrite(real(f), p, n, off);
}
int x_truncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int x_sync(sqlite3_file* f, int flags) {
  const int rc = real(f)->pMethods->xSync(real(f), flags);
  // Counts successful syncs alone. A log sync raises both counters, so log_syncs is a part of
  // syncs.
  if (rc == SQLITE_OK && g_faults) {
    ++g_faults->syncs;
    if (reinterpret_cast<File*>(f)->log) ++g_faults->log_syncs;
  }
  return rc;
}
int x_file_size(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int x_lock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int x_unlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int x_check_reserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int x_file_control(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int x_sector_size(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int x_device_characteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int x_shm_map(sqlite3_file* f, int page, int size, int extend, void volatile** p) {
  return real(f)->pMethods->xShmMap(real(f), page, size, extend, p);
}
int x_shm_lock(sqlite3_file* f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); }
void x_shm_barrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int x_shm_unmap(sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); }
int x_fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** p) { return real(f)->pMethods->xFetch(real(f), off, n, p); }
int x_unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) { return real(f)->pMethods->xUnfetch(real(f), off, p); }

// Version 3 tells SQLite that the table reaches to the fetch pair; the shared-memory methods that
// write-ahead logging uses came with version 2.
const sqlite3_io_methods kMethods = {3,           x_close,        x_read,         x_write,
                                     x_truncate,  x_sync,         x_file_size,    x_lock,
                                     x_unlock,    x_check_reserved, x_file_control, x_sector_size,
                                     x_device_characteristics, x_shm_map, x_shm_lock, x_shm_barrier,
                                     x_shm_unmap, x_fetch,        x_unfetch};

int x_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
  File* file = reinterpret_cast<File*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  // SQLite calls xClose when this is set, even after a failed open, so it stays null until the
  // real file has methods.
  file->base.pMethods = nullptr;
  file->log = (flags & SQLITE_OPEN_WAL) != 0;
  // Changes the main database's flags but not those of logs and journals. The create flag goes
  // too, since SQLite allows it only together with read-write.
  if (g_faults && g_faults->read_only && (flags & SQLITE_OPEN_MAIN_DB)) {
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  const int rc = g_real->xOpen(g_real, name, file->real, flags, out_flags);
  if (file->real->pMethods) file->base.pMethods = &kMethods;
  return rc;
}
// These forwarders hand over g_real instead of the wrapper they receive, because the real
// functions expect their own VFS object.
int x_delete(sqlite3_vfs*, const char* name, int sync) { return g_real->xDelete(g_real, name, sync); }
int x_access(sqlite3_vfs*, const char* name, int flags, int* out) {
  const int rc = g_real->xAccess(g_real, name, flags, out);
  // Answers "not writable" but leaves existence checks true to the disk.
  if (rc == SQLITE_OK && flags == SQLITE_ACCESS_READWRITE && g_faults && g_faults->read_only) *out = 0;
  return rc;
}
int x_full_pathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_real->xFullPathname(g_real, name, n, out);
}
void* x_dl_open(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void x_dl_error(sqlite3_vfs*, int n, char* msg) { g_real->xDlError(g_real, n, msg); }
void (*x_dl_sym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_real->xDlSym(g_real, h, sym); }
void x_dl_close(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int x_randomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int x_sleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int x_current_time(sqlite3_vfs*, double* t) { return g_real->xCurrentTime(g_real, t); }
int x_get_last_error(sqlite3_vfs*, int n, char* s) { return g_real->xGetLastError(g_real, n, s); }
int x_current_time_int64(sqlite3_vfs*, sqlite3_int64* t) { return g_real->xCurrentTimeInt64(g_real, t); }

}  // namespace

FaultyVfs::FaultyVfs() {
  if (g_faults) throw std::logic_error("one FaultyVfs at a time");
  // Must be looked up before the wrapper is registered as default, or the wrapper would find
  // itself and forward without end.
  g_real = sqlite3_vfs_find(nullptr);
  std::memset(&g_vfs, 0, sizeof g_vfs);
  g_vfs.iVersion = 2;
  // Room for both structs in one allocation: File first, then the real VFS's own file, where
  // x_open places it.
  g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
  g_vfs.mxPathname = g_real->mxPathname;
  g_vfs.zName = "citybus-faulty";
  g_vfs.xOpen = x_open;
  g_vfs.xDelete = x_delete;
  g_vfs.xAccess = x_access;
  g_vfs.xFullPathname = x_full_pathname;
  g_vfs.xDlOpen = x_dl_open;
  g_vfs.xDlError = x_dl_error;
  g_vfs.xDlSym = x_dl_sym;
  g_vfs.xDlClose = x_dl_close;
  g_vfs.xRandomness = x_randomness;
  g_vfs.xSleep = x_sleep;
  g_vfs.xCurrentTime = x_current_time;
  g_vfs.xGetLastError = x_get_last_error;
  g_vfs.xCurrentTimeInt64 = x_current_time_int64;
  g_faults = this;
  // The 1 makes it the default, so code that names no VFS gets it without being changed.
  sqlite3_vfs_register(&g_vfs, 1);
}

FaultyVfs::~FaultyVfs() {
  sqlite3_vfs_unregister(&g_vfs);
  sqlite3_vfs_register(g_real, 1);
  g_faults = nullptr;
}

}  // namespace cb::test
