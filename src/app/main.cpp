#include "app/application.h"
#include "core/utils/local_zone.h"

#include <QApplication>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The allocator's defaults keep what a large shop's first sync and lists free: one arena per
// thread that ever allocated (the database worker, the network and render threads), and
// thresholds that grow with the largest block freed (a page of a pull), up to 64 MB held at
// a heap's top. Two arenas and fixed thresholds give freed memory back as it goes (about 25
// MB less held after the sync and browsing of 100,000 products), at the price of a system
// call for each block of 256 kB or more.
void keepTheHeapSmall()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    keepTheHeapSmall();
    readLocalZoneOnce();
    QApplication app(argc, argv);
    return runApplication(app);
}
