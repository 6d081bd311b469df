// The voucher list's paged rows: read a page at a time newest first, under the shared
// filters and search, and following the engine's writes row by row.

#include "features/vouchers/providers/voucher_list_model.h"
#include "features/vouchers/providers/voucher_list_state.h"
#include "support/test_environment.h"
#include "voucher_rows.h"
#include "vouchers_fixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using F = VouchersFixture;

namespace {

// `count` vouchers "V-000".."V-<count-1>", each created a minute after the one before,
// types RV, PV, JV in turn, every fifth one approved.
QList<VoucherRow> manyVouchers(int count)
{
    static const QStringList types{u"RV"_s, u"PV"_s, u"JV"_s};
    QList<VoucherRow> rows;
    for (int i = 0; i < count; ++i) {
        rows.append({.id = u"v%1"_s.arg(i, 3, 10, QLatin1Char('0')),
                     .number = u"V-%1"_s.arg(i, 3, 10, QLatin1Char('0')),
                     .type = types.at(i % 3),
                     .status = i % 5 == 0 ? u"approved"_s : u"draft"_s,
                     .createdAfter = 60 * i});
    }
    return rows;
}

QStringList numbers(const VoucherListModel &model)
{
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.data(model.index(row), Voucher::voucherNumberRole).toString();
    return shown;
}

} // namespace

class VoucherListModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Seventy-five vouchers come in pages of thirty, newest first, until a page comes short.
    void readsAPageAtATime()
    {
        F f;
        waitForTask(insertVouchers(f.db, manyVouchers(75)));
        VoucherListState state(f.db, f.vouchers, f.scope.locale());
        VoucherListModel &model = *state.vouchers();
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_COMPARE(model.count(), 30);
        QCOMPARE(numbers(model).first(), u"V-074"_s);
        QCOMPARE(numbers(model).last(), u"V-045"_s);
        QVERIFY(model.hasMore());
        model.loadMore();
        QTRY_COMPARE(model.count(), 60);
        model.loadMore();
        QTRY_COMPARE(model.count(), 75);
        QTRY_VERIFY(!model.hasMore());
        QCOMPARE(numbers(model).last(), u"V-000"_s);
    }

    // The same model follows every filter and the search; an empty text lifts its filter.
    void filtersAndSearch()
    {
        F f;
        waitForTask(insertVouchers(f.db, manyVouchers(15)));
        VoucherListState state(f.db, f.vouchers, f.scope.locale());
        VoucherListModel *model = state.vouchers();
        QTRY_COMPARE(model->count(), 15);
        state.setTypeFilter(u"PV"_s);
        state.setStatusFilter(u"draft"_s);
        QCOMPARE(state.vouchers(), model);
        QTRY_COMPARE(numbers(*model), (QStringList{u"V-013"_s, u"V-007"_s, u"V-004"_s, u"V-001"_s}));
        state.setTypeFilter(QString());
        QTRY_COMPARE(model->count(), 12);
        state.setSearch(u"v-01"_s);
        QTRY_COMPARE(numbers(*model), (QStringList{u"V-014"_s, u"V-013"_s, u"V-012"_s, u"V-011"_s}));
    }

    // A new voucher joins at the top, its approval changes its row in place and its
    // deletion takes it out; the loaded window keeps its length and is never reset.
    void followsTheEnginesWrites()
    {
        F f;
        f.goOffline();
        waitForTask(insertVouchers(f.db, manyVouchers(40)));
        VoucherListState state(f.db, f.vouchers, f.scope.locale());
        VoucherListModel &model = *state.vouchers();
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_COMPARE(model.count(), 30);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

        const QString draft = f.create(u"RV"_s, {F::line(F::cash, 5, 0), F::line(F::sales, 0, 5)});
        QTRY_COMPARE(model.indexOfId(draft), 0);
        QCOMPARE(numbers(model).at(1), u"V-039"_s);

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        waitForTask(f.vouchers.writer().apply(draft, voucherkind::approveAction));
        QTRY_COMPARE(model.data(model.index(0), Voucher::statusRole).toString(), u"approved"_s);
        QCOMPARE(changed.count(), 1);

        const QString second = f.create(u"PV"_s, {F::line(F::rent, 5, 0), F::line(F::bank, 0, 5)});
        QTRY_COMPARE(model.indexOfId(second), 0);
        waitForTask(f.vouchers.writer().remove(second));
        QTRY_COMPARE(model.indexOfId(second), -1);
        QCOMPARE(model.indexOfId(draft), 0);
        QCOMPARE(model.count(), 30);
        QCOMPARE(resets.count(), 0);
    }
};

LEDROVA_TEST_MAIN(VoucherListModelTest)
#include "tst_voucher_list_model.moc"
