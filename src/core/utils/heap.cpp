/*
 * Tunes and queries glibc's malloc; with another C library the two setters do nothing and inUse()
 * returns -1.
 */
#include "core/utils/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace heap {

void keepSmall()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 8);
    mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void giveBackFreed()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

long long inUse()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    // hblkhd adds the separately mapped blocks, which uordblks leaves out.
    return static_cast<long long>(info.uordblks + info.hblkhd);
#else
    return -1;
#endif
}

} // namespace heap
