#include "features/vouchers/providers/voucher_detail.h"

#include "core/db/row_io.h"
#include "core/documents/document_writer.h"
#include "core/providers/app_scope.h"
#include "core/providers/form_controller.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "features/vouchers/data/voucher_repository.h"
#include "features/vouchers/providers/confirm_action_dialog.h"
#include "features/vouchers/providers/voucher_facts.h"
#include "features/vouchers/vouchers_module.h"
#include "shared/widgets/confirm_dialog.h"

namespace {

// What an action asks, and what it tells once done.
struct Question
{
    QString title;
    QString message;
    QString confirmLabel;
    QColor colour; // invalid: the theme's error colour (the dialog's destructive one)
};

Question questionOf(VoucherDetail::Action action)
{
    switch (action) {
    case VoucherDetail::Action::Approve:
        return {VoucherDetail::tr("Approve Voucher"),
                VoucherDetail::tr("Are you sure you want to approve this voucher? This will update account balances."),
                VoucherDetail::tr("Approve", "voucher action"), QColor::fromRgba(VoucherFacts::green)};
    case VoucherDetail::Action::Reverse:
        return {VoucherDetail::tr("Reverse Voucher"),
                VoucherDetail::tr("Are you sure you want to reverse this voucher? A reversal entry will be created."),
                VoucherDetail::tr("Reverse", "voucher action"), QColor::fromRgba(VoucherFacts::amber)};
    case VoucherDetail::Action::Delete:
        return {VoucherDetail::tr("Delete Voucher"),
                VoucherDetail::tr("Are you sure you want to delete this voucher? This action cannot be undone."),
                VoucherDetail::tr("Delete", "voucher action"), QColor()};
    }
    return {};
}

} // namespace

VoucherDetail::VoucherDetail(QObject *parent) : VoucherDetail(AppScope::instance().module<VouchersModule>(), parent) { }

VoucherDetail::VoucherDetail(VouchersModule &module, QObject *parent) : FutureState(parent), m_module(module) { }

VoucherDetail::~VoucherDetail() = default;

void VoucherDetail::setVoucherId(const QString &voucherId)
{
    if (voucherId == m_voucherId)
        return;
    m_voucherId = voucherId;
    Q_EMIT voucherIdChanged();
    reload();
}

void VoucherDetail::reload()
{
    load(m_module.repository().getVoucherWithItems(m_voucherId), [this](std::optional<VoucherWithItems> voucher) {
        m_voucher = std::move(voucher);
        Q_EMIT voucherChanged();
    });
}

QVariantMap VoucherDetail::voucherMap() const
{
    return m_voucher ? db::rowVariantMap(m_voucher->voucher) : QVariantMap();
}

QVariantList VoucherDetail::lines() const
{
    QVariantList lines;
    if (!m_voucher)
        return lines;
    for (const VoucherItem &item : m_voucher->items) {
        lines.append(QVariantMap{{QStringLiteral("accountName"), item.accountName},
                                 {QStringLiteral("debitText"), VoucherFacts::lineAmountText(item.debit)},
                                 {QStringLiteral("creditText"), VoucherFacts::lineAmountText(item.credit)},
                                 {QStringLiteral("description"), item.description.value_or(QString())}});
    }
    return lines;
}

std::pair<double, double> VoucherDetail::totals() const
{
    if (!m_voucher)
        return {0, 0};
    const QList<VoucherItem> &items = m_voucher->items;
    return {money::sumOf(items, &VoucherItem::debit).toDouble(), money::sumOf(items, &VoucherItem::credit).toDouble()};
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

QStringList VoucherDetail::actions() const
{
    QStringList allowed;
    if (!m_voucher)
        return allowed;
    for (const DocumentTransition *step : m_module.repository().kind().actionsFrom(m_voucher->voucher.status))
        allowed.append(step->action);
    return allowed;
}

void VoucherDetail::approve(QQuickItem *context)
{
    act(context, Action::Approve);
}

void VoucherDetail::reverse(QQuickItem *context)
{
    act(context, Action::Reverse);
}

void VoucherDetail::remove(QQuickItem *context)
{
    act(context, Action::Delete);
}

QCoro::Task<> VoucherDetail::act(QPointer<QQuickItem> context, Action action)
{
    if (m_busy || !context)
        co_return;
    const Question question = questionOf(action);
    const QPointer<VoucherDetail> self(this);
    QCoro::Task<bool> asking = question.colour.isValid()
        ? ConfirmActionDialog::ask(context, question.title, question.message, question.confirmLabel, question.colour)
        : ConfirmDialog::ask(context, question.title, question.message, question.confirmLabel, true);
    if (!co_await std::move(asking) || !self || !context)
        co_return;
    setBusy(true);
    QCoro::Task<> running = run(action);
    co_await std::move(running);
    if (self)
        self->setBusy(false);
}

QCoro::Task<> VoucherDetail::run(Action action)
{
    const QPointer<VoucherDetail> self(this);
    VoucherRepository &repository = m_module.repository();
    const QString id = m_voucherId;
    QString failure;
    try {
        switch (action) {
        case Action::Approve: {
            QCoro::Task<> approving = repository.writer().apply(id, voucherkind::approveAction);
            co_await std::move(approving);
            break;
        }
        case Action::Reverse: {
            QCoro::Task<QString> reversing = repository.reverseVoucher(id);
            co_await std::move(reversing);
            break;
        }
        case Action::Delete: {
            QCoro::Task<> deleting = repository.writer().remove(id);
            co_await std::move(deleting);
            break;
        }
        }
    } catch (const CashNegativeBalanceException &) {
        failure = tr("Cash account balance cannot go negative");
    } catch (const VoucherEngineError &error) {
        failure = FormController::activeLanguageText(error);
    } catch (const std::exception &error) {
        failure = tr("Error") + QStringLiteral(": ") + FormController::activeLanguageText(error);
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        Q_EMIT self->told(failure, Error, QColor(Qt::transparent));
        co_return;
    }
    switch (action) {
    case Action::Approve:
        Q_EMIT self->told(tr("Voucher approved successfully"), Success, QColor::fromRgba(VoucherFacts::green));
        self->reload();
        break;
    case Action::Reverse:
        Q_EMIT self->told(tr("Voucher reversed successfully"), Warning, QColor::fromRgba(VoucherFacts::amber));
        self->reload();
        break;
    case Action::Delete:
        Q_EMIT self->deleted(tr("Voucher deleted successfully"));
        break;
    }
}

void VoucherDetail::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}
