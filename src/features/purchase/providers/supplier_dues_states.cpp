/*
 * Reads supplier balances and transactions through the purchase ledger module and turns them into
 * text and colours for the screens. Each reload() hands load() a repository read and a handler
 * that fills the state's fields and signals. SupplierDuesState makes its first read in begin(),
 * while the reads of one supplier start from setSupplierId() and do nothing while the id is empty.
 * After that, followLedger() has them read again on later ledger commits.
 */
#include "features/purchase/providers/supplier_dues_states.h"

#include "core/db/database.h"
#include "core/db/tables/accounts_table.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/vouchers_table.h"
#include "core/l10n/display_name.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "features/purchase/data/supplier_dues_repository.h"
#include "features/purchase/data/supplier_payment_repository.h"
#include "features/purchase/providers/purchase_ledger_facts.h"
#include "features/purchase/purchase_ledger_module.h"
#include "features/vouchers/providers/voucher_facts.h"

#include <QCoreApplication>

namespace {

// "acme" gives "A"; an empty name gives "?", so the initial is never blank.
QString initialOf(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

// -12.50 and 12.50 give the same text, so whatever shows it needs the colour or tag beside it to
// tell which way the balance goes.
QString unsignedAmount(Money amount)
{
    return Formatters::amount(amount.abs().toDouble());
}

// A balance of one cent still counts as settled: 1 gives green, 2 gives red, and a negative
// balance of any size is green.
QColor owedColour(Money balance)
{
    return QColor::fromRgba(balance.cents() > 1 ? VoucherFacts::red : VoucherFacts::green);
}

// Runs `changed` after each commit that writes what the dues are read from: the vouchers and
// their lines, the chart (which account is accounts payable) and the contacts (their names).
// The watch's own first run only starts it.
std::unique_ptr<db::QueryWatch> followLedger(AppDatabase &database, QObject *receiver, std::function<void()> changed)
{
    // The query's own result is of no use, so it just returns true; what matters is the list of
    // tables, which decides the commits that run it again.
    auto watch = database.watch({VouchersTable::instance().tableName(), VoucherItemsTable::instance().tableName(),
                                 AccountsTable::instance().tableName(), ContactsTable::instance().tableName()},
                                [](db::Connection &) { return true; });
    // With the receiver as context the connection ends when it is destroyed, so `changed` may hold
    // the receiver's `this`.
    QObject::connect(watch.get(), &db::QueryWatch::updated, receiver,
                     [started = false, changed = std::move(changed)]() mutable {
                         // std::exchange returns the old flag: false on the first update, which is
                         // skipped, and true on each later one. Without it SupplierDuesState would
                         // read twice on opening, as begin() already calls reload().
                         if (std::exchange(started, true))
                             changed();
                     });
    // The caller owns the watch and must keep it for as long as it wants to follow the ledger.
    return watch;
}

} // namespace

SupplierDuesState::SupplierDuesState(QObject *parent) : FutureState(parent) { }

// The scope is at hand here, so the reads start at once. Called from a constructor, begin()
// resolves to this class's own version, not to an override further down.
SupplierDuesState::SupplierDuesState(AppScope &scope, QObject *parent) : FutureState(parent, &scope)
{
    begin();
}

void SupplierDuesState::begin()
{
    m_ledger = followLedger(scope().appDatabase(), this, [this] { reload(); });
    // The names are the screen's language's.
    connect(&scope().locale(), &LocaleNotifier::activeLanguageChanged, this, &SupplierDuesState::reload);
    // The watch's first run is skipped, so the first read has to be made here.
    reload();
}

SupplierDuesState::~SupplierDuesState() = default;

QString SupplierDuesState::totalText() const
{
    return unsignedAmount(Money::fromCents(m_totalCents));
}

// The same threshold as owedColour(), so this flag and the red total agree.
bool SupplierDuesState::owing() const
{
    return m_totalCents > 1;
}

QColor SupplierDuesState::totalColour() const
{
    return owedColour(Money::fromCents(m_totalCents));
}

// The count can be smaller than the number of rows, as settled suppliers are listed but not
// counted. Zero takes the plural.
QString SupplierDuesState::countText() const
{
    // One supplier takes the singular in both languages.
    return QString::number(m_withDues) + u' '
        + (m_withDues == 1
               ? tr("supplier with dues")
               : QCoreApplication::translate("AppLocalizations", "suppliers with dues", "suppliersWithDues"));
}

void SupplierDuesState::reload()
{
    load(
        scope().module<PurchaseLedgerModule>().dues().getSupplierDues(),
        [this](const QList<SupplierDueSummary> &dues) {
            // Cleared only once the new dues have arrived, so the old rows stay in place during
            // the read. The count restarts with them, or each reload would add to the last one.
            m_rows.clear();
            m_withDues = 0;
            const bool rightToLeft = scope().locale().isRtl();
            for (const SupplierDueSummary &due : dues) {
                // The colour and tag are taken from the signed balance, since balanceText below
                // loses the sign.
                const QVariantMap state = PurchaseLedgerFacts::dueState(due.balance.toDouble());
                const QString name = DisplayName::of(due.supplierName, due.supplierNameAr, rightToLeft);
                m_rows.append(
                    QVariantMap{{QStringLiteral("supplierId"), due.supplierId},
                                {QStringLiteral("name"), name},
                                {QStringLiteral("initial"), initialOf(name)},
                                {QStringLiteral("purchasesText"), Formatters::amount(due.totalCredit.toDouble())},
                                {QStringLiteral("paymentsText"), Formatters::amount(due.totalDebit.toDouble())},
                                {QStringLiteral("balanceText"), unsignedAmount(due.balance)},
                                {QStringLiteral("colour"), state.value(QStringLiteral("colour"))},
                                {QStringLiteral("tag"), state.value(QStringLiteral("tag"))}});
                if (due.balance.cents() > 1)
                    ++m_withDues;
            }
            // Kept with its sign: totalText() drops it, but owing() and totalColour() need it to
            // tell a debt from a credit.
            m_totalCents = SupplierDuesRepository::totalsOf(dues).balance.cents();
            Q_EMIT duesChanged();
        },
        true);
}

SupplierRead::SupplierRead(QObject *parent) : FutureState(parent) { }

// Nothing is read here, as setSupplierId() makes the first read. reload() is virtual, so this one
// watch serves whichever read derives from the class.
void SupplierRead::begin()
{
    m_ledger = followLedger(scope().appDatabase(), this, [this] { reload(); });
}

PurchaseLedgerModule &SupplierRead::ledger() const
{
    return scope().module<PurchaseLedgerModule>();
}

SupplierRead::~SupplierRead() = default;

void SupplierRead::setSupplierId(const QString &id)
{
    if (id == m_supplierId)
        return;
    // Stored before reload() runs, because the read takes its supplier from supplierId().
    m_supplierId = id;
    Q_EMIT supplierIdChanged();
    reload();
}

SupplierBalanceState::SupplierBalanceState(QObject *parent) : SupplierRead(parent) { }

QString SupplierBalanceState::balanceText() const
{
    return unsignedAmount(Money::fromCents(m_cents));
}

void SupplierBalanceState::reload()
{
    if (supplierId().isEmpty())
        return;
    load(
        ledger().payments().getSupplierBalance(supplierId()),
        [this](Money balance) {
            // The sign is kept because positive() and due() test it: 1 cent is positive but not
            // due, 2 cents are both.
            m_cents = balance.cents();
            Q_EMIT balanceChanged();
        },
        true);
}

SupplierTransactionsState::SupplierTransactionsState(QObject *parent) : SupplierRead(parent) { }

void SupplierTransactionsState::reload()
{
    if (supplierId().isEmpty())
        return;
    load(
        ledger().dues().getSupplierTransactions(supplierId()),
        [this](const QList<SupplierTransaction> &transactions) {
            m_rows.clear();
            for (const SupplierTransaction &line : transactions) {
                const Money running = line.runningBalance;
                // An empty voucher id marks the balance brought forward: there is no voucher to
                // open, so opensVoucher is false and a label takes the number's place.
                m_rows.append(
                    QVariantMap{{QStringLiteral("voucherId"), line.voucherId},
                                {QStringLiteral("opensVoucher"), !line.voucherId.isEmpty()},
                                {QStringLiteral("number"),
                                 line.voucherId.isEmpty() ? tr("Balance brought forward") : line.voucherNumber},
                                {QStringLiteral("type"), line.type},
                                {QStringLiteral("typeColour"), PurchaseLedgerFacts::typeColour(line.type)},
                                {QStringLiteral("dateText"), Formatters::date(line.voucherDate)},
                                {QStringLiteral("debitText"), VoucherFacts::lineAmountText(line.debit.toDouble())},
                                {QStringLiteral("creditText"), VoucherFacts::lineAmountText(line.credit.toDouble())},
                                {QStringLiteral("debitShown"), line.debit.isPositive()},
                                {QStringLiteral("creditShown"), line.credit.isPositive()},
                                {QStringLiteral("balanceText"), unsignedAmount(running)},
                                {QStringLiteral("balanceColour"), owedColour(running)}});
            }
            Q_EMIT rowsChanged();
        },
        true);
}
