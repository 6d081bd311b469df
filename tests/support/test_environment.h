#pragma once

#include <QApplication>
#include <QTest>

// Puts the process into a known state before any Qt object exists: UTC, C.UTF-8,
// US English as the default QLocale, test-mode standard paths (so nothing touches the
// user's real folders), and the Material style for QML.
void prepareTestEnvironment();

// Imports the QML plugins and adds the module import path to every QML engine a test makes.
void registerTestQmlModules();

// Replaces QTEST_MAIN: the same, with the environment prepared first.
#define LEDROVA_TEST_MAIN(TestObject)                                                        \
    int main(int argc, char *argv[])                                                        \
    {                                                                                        \
        prepareTestEnvironment();                                                           \
        QApplication app(argc, argv);                                                        \
        registerTestQmlModules();                                                            \
        TestObject tc;                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                           \
        return QTest::qExec(&tc, argc, argv);                                                \
    }
