// The main of a test executable holding several test classes (ledrova_add_test with more
// than one tst_*.cpp): `tst_group <file base name> [Qt Test arguments]` runs one class,
// `tst_group` alone runs them all.
#include "test_environment.h"

int runTestGroup(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    prepareTestEnvironment();
    QApplication app(argc, argv);
    return runTestGroup(argc, argv);
}
