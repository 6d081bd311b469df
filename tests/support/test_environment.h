#pragma once

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

// Puts the process into a known state before any Qt object exists: UTC, C.UTF-8,
// US English as the default QLocale, test-mode standard paths (so nothing touches the
// user's real folders), and the Material style for QML.
void prepareTestEnvironment();

// A file of the checkout, for tests that read committed data ("tests/core/db/data/x.txt").
// The checkout's folder is compiled into one file only, so that the other test objects do
// not depend on where the checkout lies (the compiler cache then serves every clone).
QString sourcePath(const QString &relative);

// Test executables that hold several test classes (see ledrova_add_test): each class
// registers under the base name of its file, and the group's main runs the class named by
// the first argument (CTest gives it), or every class when none is named.
using TestClassFactory = std::function<std::unique_ptr<QObject>()>;
bool registerTestClass(const char *file, TestClassFactory factory);

#ifdef LEDROVA_TEST_GROUP
// Named after the class: the files of a group may be compiled together (ledrova_add_test).
#define LEDROVA_TEST_MAIN(TestObject)                                  \
    [[maybe_unused]] static const bool ledrovaRegistered##TestObject = \
        registerTestClass(__FILE__, [] { return std::unique_ptr<QObject>(new TestObject); });
#else
// Replaces QTEST_MAIN: the same, with the environment prepared first.
#define LEDROVA_TEST_MAIN(TestObject)         \
    int main(int argc, char *argv[])          \
    {                                         \
        prepareTestEnvironment();             \
        QApplication app(argc, argv);         \
        TestObject tc;                        \
        QTEST_SET_MAIN_SOURCE_PATH            \
        return QTest::qExec(&tc, argc, argv); \
    }
#endif
