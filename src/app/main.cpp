/*
 * Prepares the heap and the local zone before Qt starts, then runs the application.
 */
#include "app/application.h"
#include "core/utils/heap.h"
#include "core/utils/local_zone.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    heap::keepSmall();
    readLocalZoneOnce();
    QApplication app(argc, argv);
    return runApplication(app);
}
