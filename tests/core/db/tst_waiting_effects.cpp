#include "core/db/app_database.h"
#include "core/db/connection.h"
#include "core/db/waiting_effects.h"
#include "db_test_registry.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

// A product's stock shown on the device: the server's last figure with the effects of the
// changes still waiting on top, made again whenever a change settles or a pull writes the
// server's figure, so no step needs undoing by hand.
class TestWaitingEffects : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each step one transaction on a product the server and the device hold at 100:
    //   "move d"      the stock moved by d, a change queued with it
    //   "set v"       the stock set to v outright (a product edit), a change queued with it
    //   "pull v"      a pull writes the server's stock v
    //   "accept n"    the n-th change accepted by the server
    //   "withdraw n"  the n-th change withdrawn
    //   "undo n d"    the n-th change withdrawn and its move d undone by hand after it
    //   "back n d"    the same, undone by hand before it
    void theShownStockIsTheServersWithTheWaitingEffects_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<double>>("shown");
        QTest::newRow("a move waits over pulls, withdrawn leaves the server's")
            << QStringList{"move -2", "pull 98", "withdraw 1", "pull 97"} << QList<double>{98, 96, 98, 97};
        QTest::newRow("accepted, the server holds it until the next pull")
            << QStringList{"move -2", "accept 1", "pull 95"} << QList<double>{98, 98, 95};
        QTest::newRow("accepted while a later move waits")
            << QStringList{"move -2", "move -3", "accept 1", "pull 97", "withdraw 2"}
            << QList<double>{98, 95, 95, 94, 97};
        QTest::newRow("undone by hand after the change left the queue")
            << QStringList{"move -2", "pull 90", "undo 1 -2"} << QList<double>{98, 88, 90};
        QTest::newRow("undone by hand before the change left the queue")
            << QStringList{"move -2", "pull 90", "back 1 -2"} << QList<double>{98, 88, 90};
        QTest::newRow("a stock set outright holds over pulls, moves after it count")
            << QStringList{"set 40", "pull 98", "move -1", "pull 97", "accept 1", "accept 2", "pull 37"}
            << QList<double>{40, 40, 39, 39, 39, 39, 37};
        QTest::newRow("a stock set outright and withdrawn leaves the server's")
            << QStringList{"move -5", "set 40", "pull 98", "withdraw 2"} << QList<double>{95, 40, 40, 93};
        QTest::newRow("a move before a set counts no more once the set waits")
            << QStringList{"move -5", "set 40", "accept 1", "pull 90", "withdraw 2"}
            << QList<double>{95, 40, 40, 40, 90};
    }

    void theShownStockIsTheServersWithTheWaitingEffects()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<double>, shown);
        TestScope test;
        AppDatabase &database = test.scope().appDatabase();
        waitForTask(database.transaction([](db::Connection &c) {
            c.rawStatement(QStringLiteral("INSERT INTO products (id, name, selling_price, quantity) "
                                          "VALUES ('P', 'Tea', 2, 100)"));
        }));
        auto queued = std::make_shared<QList<qint64>>();
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const QStringList words = steps.at(i).split(u' ');
            const QString step = words.at(0);
            const double value = words.at(1).toDouble();
            const double undone = words.size() > 2 ? words.at(2).toDouble() : 0;
            waitForTask(database.transaction([=](db::Connection &c) {
                const auto queue = [&] {
                    c.rawStatement(QStringLiteral("INSERT INTO sync_queue (entity_type, entity_id, operation, "
                                                  "payload, endpoint, method) VALUES ('product', 'P', 'update', "
                                                  "'{}', '/product/update', 'POST')"));
                    queued->append(c.rawSelect(QStringLiteral("SELECT max(id) AS id FROM sync_queue"), {})
                                       .constFirst()
                                       .read<qint64>(QStringLiteral("id")));
                };
                const auto byHand = [&] {
                    c.execute(QStringLiteral("UPDATE products SET quantity = quantity - ? WHERE id = 'P'"),
                              db::sqlValues(undone));
                };
                const db::SqlValues nth = db::sqlValues(value >= 1 ? queued->value(qsizetype(value) - 1) : 0);
                if (step == u"move") {
                    c.execute(QStringLiteral("UPDATE products SET quantity = quantity + ? WHERE id = 'P'"),
                              db::sqlValues(value));
                    queue();
                } else if (step == u"set") {
                    c.execute(QStringLiteral("UPDATE products SET quantity = ? WHERE id = 'P'"), db::sqlValues(value));
                    waitingeffects::setsOutright(c, "products", QStringLiteral("P"));
                    queue();
                } else if (step == u"pull") {
                    c.execute(QStringLiteral("UPDATE products SET quantity = ? WHERE id = 'P'"), db::sqlValues(value));
                    waitingeffects::onServer(c, "products", {{QStringLiteral("P"), value}});
                } else if (step == u"accept") {
                    c.execute(QStringLiteral("UPDATE sync_queue SET status = 'completed' WHERE id = ?"), nth);
                } else if (step == u"back") {
                    byHand();
                    c.execute(QStringLiteral("DELETE FROM sync_queue WHERE id = ?"), nth);
                } else {
                    c.execute(QStringLiteral("DELETE FROM sync_queue WHERE id = ?"), nth);
                    if (step == u"undo")
                        byHand();
                }
            }));
            const double stock = waitForTask(database.run([](db::Connection &c) {
                return c.rawSelect(QStringLiteral("SELECT quantity FROM products WHERE id = 'P'"), {})
                    .constFirst()
                    .read<double>(QStringLiteral("quantity"));
            }));
            QVERIFY2(
                qFuzzyCompare(stock, shown.at(i)),
                qPrintable(QStringLiteral("after \"%1\": %2, not %3").arg(steps.at(i)).arg(stock).arg(shown.at(i))));
        }
    }
};

LEDROVA_DB_TEST(TestWaitingEffects)
#include "tst_waiting_effects.moc"
