/*
 * Adds current account names and totals to the generic document view. Each documentChanged starts
 * readNames(), which gathers the lines' account ids, reads their names asynchronously and emits
 * documentChanged again so that the new names are shown through lineView(). The key in m_namesOf
 * ends that loop: the second round finds the same ids and direction and returns at once. Totals
 * are summed afresh from lines() on each request, so there is no cached sum to keep in step.
 */
#include "features/vouchers/providers/voucher_detail.h"

#include "core/db/database.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "features/vouchers/data/voucher_errors.h"
#include "features/vouchers/data/voucher_kind.h"
#include "features/vouchers/providers/voucher_facts.h"
#include "shared/documents/record_names.h"

#include <QPointer>

VoucherDetail::VoucherDetail(QObject *parent, AppScope *scope) : DocumentDetail(parent, scope)
{
    setKindName(voucherkind::entityType);
    // A change of language tells documentChanged too (the document base follows it).
    connect(this, &DocumentDetail::documentChanged, this, [this] { readNames(); });
}

QCoro::Task<> VoucherDetail::readNames()
{
    if (!found())
        co_return;
    QStringList ids;
    for (const QVariant &line : lines())
        ids.append(line.toMap().value(QStringLiteral("accountId")).toString());
    ids.removeDuplicates();
    AppScope &scope = this->scope();
    const bool rightToLeft = scope.locale().isRtl();
    // Accounts a and b give the two ids joined by a separator, with a further "r" part for a
    // right-to-left language, so a change of direction reads the names again even for the same
    // accounts.
    const QString wanted = ids.join(u'\x1f') + (rightToLeft ? QStringLiteral("\x1fr") : QString());
    if (wanted == m_namesOf)
        co_return;
    // Set before the wait, so a documentChanged that arrives during the read does not start a
    // second one for the same accounts.
    m_namesOf = wanted;
    const QPointer<VoucherDetail> self(this);
    QHash<QString, QString> names;
    try {
        names = co_await recordnames::read(scope.appDatabase(), "accounts", ids, rightToLeft);
    } catch (const std::exception &) {
        // The stored names stay.
        co_return;
    }
    // The view may have been destroyed during the read, or a later call may have asked for other
    // accounts; either way this result is dropped. After the wait, members are reached through
    // self alone.
    if (!self || self->m_namesOf != wanted)
        co_return;
    self->m_accountNames = std::move(names);
    Q_EMIT self->documentChanged();
}

QVariantMap VoucherDetail::lineView(const QVariantMap &line) const
{
    QVariantMap shown = line;
    shown.insert(QStringLiteral("accountName"),
                 m_accountNames.value(line.value(QStringLiteral("accountId")).toString(),
                                      line.value(QStringLiteral("accountName")).toString()));
    shown.insert(QStringLiteral("debitText"),
                 VoucherFacts::lineAmountText(line.value(QStringLiteral("debit")).toDouble()));
    shown.insert(QStringLiteral("creditText"),
                 VoucherFacts::lineAmountText(line.value(QStringLiteral("credit")).toDouble()));
    shown.insert(QStringLiteral("description"), line.value(QStringLiteral("description")).toString());
    return shown;
}

std::pair<double, double> VoucherDetail::totals() const
{
    const QVariantList shown = lines();
    const auto sum = [&shown](const QString &column) {
        // A line without the column counts as 0, which is what QVariant gives for a missing value.
        return money::sumOf(shown, [&column](const QVariant &line) { return line.toMap().value(column).toDouble(); })
            .toDouble();
    };
    return {sum(QStringLiteral("debit")), sum(QStringLiteral("credit"))};
}

QString VoucherDetail::totalDebitText() const
{
    return Formatters::amount(totals().first);
}

QString VoucherDetail::totalCreditText() const
{
    return Formatters::amount(totals().second);
}

QColor VoucherDetail::totalsColour() const
{
    const auto [debit, credit] = totals();
    return QColor::fromRgba(VoucherFacts::totalsAgree(debit, credit) ? VoucherFacts::green : VoucherFacts::red);
}

QString VoucherDetail::failureText(const std::exception &error) const
{
    if (dynamic_cast<const VoucherEngineError *>(&error))
        return DocumentDetail::failureText(error);
    return tr("Error") + QStringLiteral(": ") + DocumentDetail::failureText(error);
}
