/*
 * Passes SQLite's file calls on to the default VFS and counts the writes of one chosen database on
 * the way. `install` registers the layer as the default, `open` wraps each file and decides from
 * `watched` whether it counts, `write` adds to the shared counts under a mutex, and `take` hands
 * them over and starts again from zero. The name in `watched` has to be set before the database is
 * opened, since the choice is made once per file.
 */
#pragma once

// Counts the pages written to each main database file and the bytes written to its journals, by
// a VFS laid over the default one: which b-trees a way of writing rewrites, read against the
// final file's pages (dbstat). Installed once, before the first file opens.

#include <sqlite3.h>

#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace pagewrites {

// What has been written since the last `take`. `pageWrites` grows to the highest page seen, and a
// page in between that was not written stays at 0.
struct Counts
{
    std::vector<unsigned> pageWrites; // by page number - 1
    long long mainBytes = 0;
    long long journalBytes = 0;
};

// Guards `counts`, as files may be written from several threads; `watched` and `realVfs` are not
// covered by it and are meant to be set up beforehand.
inline std::mutex &lock()
{
    static std::mutex mutex;
    return mutex;
}

inline Counts &counts()
{
    static Counts counts;
    return counts;
}

// Null until `install` has run, which is also how `install` knows that it has already been called.
inline sqlite3_vfs *&realVfs()
{
    static sqlite3_vfs *real = nullptr;
    return real;
}

// The main file whose writes are counted: the one whose path ends with this name.
inline std::string &watched()
{
    static std::string name;
    return name;
}

// SQLite allocates one block per open file and sees only `base`, which must stay the first member
// for the casts to hold. The default VFS's own file object lies directly behind this struct, where
// `real` finds it.
struct File
{
    sqlite3_file base;
    int flags;
    sqlite3_file *real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};

inline File *of(sqlite3_file *file)
{
    return reinterpret_cast<File *>(file);
}

inline int write(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    File *f = of(file);
    {
        const std::lock_guard guard(lock());
        Counts &c = counts();
        if (f->flags & SQLITE_OPEN_MAIN_DB) {
            c.mainBytes += amount;
            // SQLite writes the main file in whole pages, so the offset divided by the length
            // gives the index: 4096 bytes at offset 8192 is index 2, which is page 3.
            const size_t page = size_t(offset / amount);
            if (c.pageWrites.size() <= page)
                c.pageWrites.resize(page + 1);
            ++c.pageWrites[page];
        } else if (f->flags & SQLITE_OPEN_MAIN_JOURNAL) {
            c.journalBytes += amount;
        }
    }
    // Done after the mutex is released, so threads do not wait for each other's disk writes.
    return f->real()->pMethods->xWrite(f->real(), data, amount, offset);
}

// clang-format off
inline int close(sqlite3_file *f) { return of(f)->real()->pMethods->xClose(of(f)->real()); }
inline int read(sqlite3_file *f, void *d, int n, sqlite3_int64 o) { return of(f)->real()->pMethods->xRead(of(f)->real(), d, n, o); }
inline int truncate(sqlite3_file *f, sqlite3_int64 s) { return of(f)->real()->pMethods->xTruncate(of(f)->real(), s); }
inline int sync(sqlite3_file *f, int flags) { return of(f)->real()->pMethods->xSync(of(f)->real(), flags); }
inline int fileSize(sqlite3_file *f, sqlite3_int64 *s) { return of(f)->real()->pMethods->xFileSize(of(f)->real(), s); }
inline int lockFile(sqlite3_file *f, int l) { return of(f)->real()->pMethods->xLock(of(f)->real(), l); }
inline int unlockFile(sqlite3_file *f, int l) { return of(f)->real()->pMethods->xUnlock(of(f)->real(), l); }
inline int checkLock(sqlite3_file *f, int *r) { return of(f)->real()->pMethods->xCheckReservedLock(of(f)->real(), r); }
inline int control(sqlite3_file *f, int op, void *a) { return of(f)->real()->pMethods->xFileControl(of(f)->real(), op, a); }
inline int sectorSize(sqlite3_file *f) { return of(f)->real()->pMethods->xSectorSize(of(f)->real()); }
inline int characteristics(sqlite3_file *f) { return of(f)->real()->pMethods->xDeviceCharacteristics(of(f)->real()); }
inline int shmMap(sqlite3_file *f, int p, int s, int e, void volatile **m) { return of(f)->real()->pMethods->xShmMap(of(f)->real(), p, s, e, m); }
inline int shmLock(sqlite3_file *f, int o, int n, int fl) { return of(f)->real()->pMethods->xShmLock(of(f)->real(), o, n, fl); }
inline void shmBarrier(sqlite3_file *f) { of(f)->real()->pMethods->xShmBarrier(of(f)->real()); }
inline int shmUnmap(sqlite3_file *f, int d) { return of(f)->real()->pMethods->xShmUnmap(of(f)->real(), d); }
inline int fetch(sqlite3_file *f, sqlite3_int64 o, int n, void **p) { return of(f)->real()->pMethods->xFetch(of(f)->real(), o, n, p); }
inline int unfetch(sqlite3_file *f, sqlite3_int64 o, void *p) { return of(f)->real()->pMethods->xUnfetch(of(f)->real(), o, p); }
// clang-format on

inline const sqlite3_io_methods *methods()
{
    // The entries are positional and must follow the order of sqlite3_io_methods; the leading 3 is
    // the interface version that includes `fetch` and `unfetch`.
    static const sqlite3_io_methods m{
        3,          close,     read,    write,      truncate,        sync,   fileSize, lockFile,
        unlockFile, checkLock, control, sectorSize, characteristics, shmMap, shmLock,  shmBarrier,
        shmUnmap,   fetch,     unfetch};
    return &m;
}

inline int open(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    File *f = of(file);
    std::memset(f, 0, sizeof(File));
    // SQLite passes a null name for temporary files; as an empty path it matches nothing, so such
    // a file is not counted.
    const std::string path = name ? name : "";
    const std::string &suffix = watched();
    const auto endsWith = [&path](const std::string &end) {
        return path.size() > end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
    };
    const bool ours = !suffix.empty() && (endsWith(suffix) || endsWith(suffix + "-journal"));
    // Zero flags make `write` skip both counters while the file still works normally.
    f->flags = ours ? flags : 0;
    const int rc = realVfs()->xOpen(realVfs(), name, f->real(), flags, outFlags);
    // SQLite calls xClose whenever the methods are set, even after a failed open, so they are set
    // only if the real file has its own to forward to.
    f->base.pMethods = f->real()->pMethods ? methods() : nullptr;
    return rc;
}

inline void install()
{
    static sqlite3_vfs vfs;
    if (realVfs())
        return;
    realVfs() = sqlite3_vfs_find(nullptr);
    vfs = *realVfs();
    // Makes room for both parts of the block, this struct and the real file behind it.
    vfs.szOsFile = int(sizeof(File)) + realVfs()->szOsFile;
    vfs.zName = "page_writes";
    vfs.pAppData = nullptr;
    vfs.xOpen = open;
    // The 1 makes this the default VFS, so databases opened without naming one go through it from
    // now on.
    sqlite3_vfs_register(&vfs, 1);
}

// Call it before a measured step to discard earlier writes, and after it to get that step's own.
inline Counts take()
{
    const std::lock_guard guard(lock());
    return std::exchange(counts(), {});
}

} // namespace pagewrites
