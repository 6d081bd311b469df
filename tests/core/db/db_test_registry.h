#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// The database tests are one executable (one link of the application instead of one per
// test class): each class registers itself here in place of LEDROVA_TEST_MAIN, and
// db_tests_main.cpp runs them.
namespace dbtests {

struct TestClass
{
    const char *name;
    std::function<std::unique_ptr<QObject>()> make;
};

inline std::vector<TestClass> &registry()
{
    static std::vector<TestClass> classes;
    return classes;
}

inline bool add(const char *name, std::function<std::unique_ptr<QObject>()> make)
{
    registry().push_back({name, std::move(make)});
    return true;
}

} // namespace dbtests

#define LEDROVA_DB_TEST(TestObject)                                                                               \
    namespace {                                                                                                   \
    const bool registered##TestObject = dbtests::add(#TestObject, [] { return std::make_unique<TestObject>(); }); \
    }
