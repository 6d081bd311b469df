/*
 * Turns the summary of one purchase order into the texts and rows of an invoice preview, and books
 * that invoice on request. Setting an order id starts a read through the invoice service; the
 * summary it brings is the state the getters work from, so a single summaryChanged refreshes them
 * together. create() checks the typed paid amount, then book() asks, raises the processing flag,
 * books and ends in created or failed. The booking is a coroutine that may outlast the screen, so
 * it tests a guarded pointer after each wait before it touches the controller.
 */
#include "features/purchase/providers/purchase_invoice_controller.h"

#include "core/l10n/display_name.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/providers/form_controller.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/purchase/providers/purchase_facts.h"
#include "features/purchase/purchase_ledger_module.h"
#include "features/vouchers/data/voucher_errors.h"
#include "features/vouchers/providers/voucher_facts.h"
#include "shared/widgets/confirm_dialog.h"
#include "shared/widgets/text_controller.h"

#include <QCoreApplication>
#include <QQuickItem>

namespace {

// An empty text counts as missing, just like no text at all, so both show the dash.
QString orDash(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? *text : QStringLiteral("-");
}

// One row of the accounting entry. An ordinary row keeps the approval colour for its debit and the
// credit colour for its credit. In a total row both sides take one colour: the approval colour
// when the totals agree, the credit colour when they do not.
QVariantMap entryRow(const char *name, double debit, double credit, bool total = false)
{
    const bool agree = VoucherFacts::totalsAgree(debit, credit);
    const QColor debitColour = total && !agree ? VoucherFacts::creditColour() : VoucherFacts::approvalColour();
    const QColor creditColour = total && agree ? VoucherFacts::approvalColour() : VoucherFacts::creditColour();
    return {{QStringLiteral("name"), QString::fromLatin1(name)},
            {QStringLiteral("debitText"), VoucherFacts::lineAmountText(debit)},
            {QStringLiteral("creditText"), VoucherFacts::lineAmountText(credit)},
            {QStringLiteral("debitShown"), Money::fromDouble(debit).isPositive()},
            {QStringLiteral("creditShown"), Money::fromDouble(credit).isPositive()},
            {QStringLiteral("debitColour"), debitColour},
            {QStringLiteral("creditColour"), creditColour},
            {QStringLiteral("total"), total}};
}

} // namespace

PurchaseInvoiceController::PurchaseInvoiceController(QObject *parent) :
    FutureState(parent),
    m_paidAmount(new TextController(this))
{
    m_paidAmount->setText(QStringLiteral("0"));
}

PurchaseInvoiceController::PurchaseInvoiceController(AppScope &scope, QObject *parent) :
    FutureState(parent, &scope),
    m_paidAmount(new TextController(this))
{
    m_paidAmount->setText(QStringLiteral("0"));
    // Within a constructor the call resolves to this class's own begin(), so the scope must
    // already have been handed to the base, as the initializer list does.
    begin();
}

void PurchaseInvoiceController::begin()
{
    // The names and the date are shown in the screen's language.
    connect(&scope().locale(), &LocaleNotifier::activeLanguageChanged, this,
            &PurchaseInvoiceController::summaryChanged);
}

PurchaseInvoiceService &PurchaseInvoiceController::service() const
{
    return scope().module<PurchaseLedgerModule>().invoices();
}

// The id is stored before the signal and the read, since retry() takes it from the member. Setting
// the same id again reads nothing; a fresh read of the same order goes through retry().
void PurchaseInvoiceController::setOrderId(const QString &id)
{
    if (id == m_orderId)
        return;
    m_orderId = id;
    Q_EMIT orderIdChanged();
    retry();
}

QString PurchaseInvoiceController::poNumberText() const
{
    return orDash(m_summary.poNumber);
}

QString PurchaseInvoiceController::supplierText() const
{
    // DisplayName::of needs a name to work on, so a missing supplier is turned into the dash
    // before the optional is opened.
    if (!m_summary.supplierName)
        return orDash(m_summary.supplierName);
    return DisplayName::of(*m_summary.supplierName, m_summary.supplierNameAr, scope().locale().isRtl());
}

QString PurchaseInvoiceController::dateText() const
{
    return m_summary.orderDate ? Formatters::date(*m_summary.orderDate) : QStringLiteral("-");
}

QVariantList PurchaseInvoiceController::lines() const
{
    QVariantList shown;
    const bool rightToLeft = scope().locale().isRtl();
    for (const PurchaseInvoiceLineItem &line : m_summary.lines) {
        shown.append(QVariantMap{
            {QStringLiteral("productName"), DisplayName::of(line.productName, line.productNameAr, rightToLeft)},
            {QStringLiteral("quantityText"), PurchaseFacts::quantityText(line.quantity)},
            {QStringLiteral("priceText"), Formatters::amount(line.unitPrice)},
            {QStringLiteral("totalText"), Formatters::amount(line.lineTotal)},
            {QStringLiteral("taxText"), taxText(line)}});
    }
    return shown;
}

QString PurchaseInvoiceController::taxText(const PurchaseInvoiceLineItem &line)
{
    // Written as a negated comparison so that a rate that is not a number also yields no tax text,
    // which "taxRate <= 0" would let through.
    if (!(line.taxRate > 0))
        return {};
    return tr("Tax") + QStringLiteral(": ") + Formatters::percent(line.taxRate) + QStringLiteral(" = ")
        + Formatters::amount(line.taxAmount);
}

QString PurchaseInvoiceController::subtotalText() const
{
    return Formatters::amount(m_summary.subtotal);
}

QString PurchaseInvoiceController::taxTotalText() const
{
    return Formatters::amount(m_summary.taxTotal);
}

bool PurchaseInvoiceController::hasTax() const
{
    // Tested as Money rather than as a raw double, the same way entryRow() decides whether an
    // amount is shown.
    return Money::fromDouble(m_summary.taxTotal).isPositive();
}

QString PurchaseInvoiceController::grandTotalText() const
{
    return Formatters::amount(m_summary.grandTotal);
}

// The goods and the input tax are debits, the amount owed to the supplier is the credit. With a
// subtotal of 100, tax of 10 and a grand total of 110, the rows are 100 debit, 10 debit, 110
// credit and a total of 110 against 110.
QVariantList PurchaseInvoiceController::entryRows() const
{
    QVariantList rows{entryRow("inventory", m_summary.subtotal, 0)};
    if (hasTax())
        rows.append(entryRow("vatInput", m_summary.taxTotal, 0));
    rows.append(entryRow("accountsPayable", 0, m_summary.grandTotal));
    // Added as Money, so that binary remainders such as those of 0.1 + 0.2 do not reach the
    // comparison. The credit side is the summary's own grand total, so the total row really
    // compares two separately delivered figures.
    const Money debits = Money::fromDouble(m_summary.subtotal) + Money::fromDouble(m_summary.taxTotal);
    rows.append(entryRow("total", debits.toDouble(), m_summary.grandTotal, true));
    return rows;
}

double PurchaseInvoiceController::paidAmountOf(const QString &text)
{
    return parseNumber(text).value_or(0.0);
}

QString PurchaseInvoiceController::failureText(const std::exception &error, const ScopeOf &scope)
{
    // The two kinds of refusal carry a text of their own and are shown without the "Error: "
    // prefix; a negative cash balance gets a fixed sentence, and whatever is left falls through to
    // the prefixed form.
    if (const auto *refusal = dynamic_cast<const PurchaseInvoiceException *>(&error))
        return refusal->message();
    if (dynamic_cast<const VoucherValidationException *>(&error))
        return scope.errorText(error);
    if (dynamic_cast<const CashNegativeBalanceException *>(&error))
        return tr("Cash account balance cannot go negative");
    return tr("Error") + QStringLiteral(": ") + scope.errorText(error);
}

void PurchaseInvoiceController::retry()
{
    if (m_orderId.isEmpty())
        return;
    // The old summary stays in place until the new one arrives, and the signal follows the
    // assignment because the getters read the member.
    load(service().getInvoiceSummary(m_orderId), [this](PurchaseInvoiceSummary summary) {
        m_summary = std::move(summary);
        Q_EMIT summaryChanged();
    });
}

void PurchaseInvoiceController::create(QQuickItem *context)
{
    // A paid amount the number rule refuses is shown under its field and books nothing.
    if (m_processing || NumberCheck::amount(m_paidAmount->text()) != NumberCheck::NoProblem)
        return;
    // The raw pointer becomes a QPointer here, so the coroutine does not hold a dangling item if
    // the screen goes away.
    book(context);
}

void PurchaseInvoiceController::setProcessing(bool processing)
{
    if (processing == m_processing)
        return;
    m_processing = processing;
    Q_EMIT processingChanged();
}

QCoro::Task<> PurchaseInvoiceController::book(QPointer<QQuickItem> context)
{
    const QPointer<PurchaseInvoiceController> self(this);
    const QString createLabel = QCoreApplication::translate("AppLocalizations", "Create Invoice", "createInvoice");
    auto asking = ConfirmDialog::askColoured(
        context, createLabel,
        tr("Are you sure you want to create this purchase invoice? This will increase stock quantities and create "
           "accounting entries."),
        createLabel, QColor::fromRgba(VoucherFacts::blue));
    const bool confirmed = co_await std::move(asking);
    // The flag is raised after the confirmation, so two questions could be open at once; testing
    // it again here keeps a second confirmation from booking while the first still runs.
    if (!self || !confirmed || self->m_processing)
        co_return;
    self->setProcessing(true);
    // Known now: the screen may be gone once the booking ends.
    const ScopeOf scope(nullptr, scopeOf().find());
    QString voucherId;
    std::optional<QString> failure;
    try {
        auto booking = service().createFromPurchaseOrder(m_orderId, paidAmountOf(m_paidAmount->text()));
        voucherId = co_await std::move(booking);
    } catch (const std::exception &error) {
        // The text is kept instead of being sent from here, so that success and failure share the
        // steps below. failureText() is static and uses the local scope, so it works even when the
        // controller is gone.
        failure = failureText(error, scope);
    }
    if (!self)
        co_return;
    // The flag falls before the outcome is told, so a handler of either signal already finds the
    // controller ready for another attempt.
    self->setProcessing(false);
    if (failure)
        Q_EMIT self->failed(*failure);
    else
        Q_EMIT self->created(voucherId);
}
