// A shift step whose process ends inside its transaction, after its last write and before
// its commit, as a crash or a power cut would end it. Before the step: a shift opened and
// closed at 100, then (but for "open") one opened at 90, its opening difference booked.
// Run by tst_shift: shift_cut_short <folder> <open|cash_in|close>

#include "shift_fixture.h"
#include "support/test_environment.h"

#include <sqlite3.h>

#include <QApplication>

#include <cstdlib>

namespace {

// SQL function end_process(): ends the process at once.
void endShiftProcess(sqlite3_context *, int, sqlite3_value **)
{
    std::_Exit(3);
}

int addEndShiftProcess(sqlite3 *connection, const char **, const sqlite3_api_routines *)
{
    return sqlite3_create_function(connection, "end_process", 0, SQLITE_UTF8, nullptr, &endShiftProcess, nullptr,
                                   nullptr);
}

} // namespace

int main(int argc, char *argv[])
{
    prepareTestEnvironment();
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&addEndShiftProcess));
    const QString step = QString::fromLocal8Bit(argv[2]);
    ShiftFixture f(QString::fromLocal8Bit(argv[1]));
    waitForTask(f.shifts().open(Money::fromDouble(100), QStringLiteral("Omar"), {}));
    waitForTask(f.shifts().close(Money::fromDouble(100), {}));
    if (step != u"open")
        waitForTask(f.shifts().open(Money::fromDouble(90), QStringLiteral("Omar"), {}));
    // Each step writes its shift row or its cash movement last.
    for (const char *event : {"INSERT ON main.shifts", "UPDATE ON main.shifts", "INSERT ON main.shift_cash_moves"})
        waitForTask(f.db().customStatement(
            QStringLiteral("CREATE TEMP TRIGGER \"end %1\" AFTER %1 BEGIN SELECT end_process(); END")
                .arg(QLatin1StringView(event))));
    if (step == u"open")
        waitForTask(f.shifts().open(Money::fromDouble(90), QStringLiteral("Omar"), {}));
    else if (step == u"cash_in")
        waitForTask(f.shifts().moveCash({.cashIn = true,
                                         .amount = Money::fromDouble(20),
                                         .reason = QStringLiteral("Change"),
                                         .accountId = f.bank}));
    else
        waitForTask(f.shifts().close(Money::fromDouble(80), {}));
    return 0;
}
