/*
 * Opens the cash drawer and then prints the receipt once a sale is done, in coroutines that can
 * outlast the object that started them. afterSale and printAgain both clear the old failures and
 * then go through print. A failed device call ends as text in m_failures; a failed receipt is also
 * kept in m_unprinted, from which printAgain takes it.
 */
#include "features/pos/providers/sale_printout.h"

#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/error_message.h"
#include "devices/printing/printer_errors.h"
#include "features/pos/pos_module.h"
#include "features/pos/providers/sale_checkout.h"
#include "features/receipts/receipts_module.h"
#include "features/settings/providers/printer_settings.h"
#include "features/settings/providers/settings_preferences.h"
#include "features/settings/settings_module.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcSalePrintout, "ledrova.pos.printout")

SalePrintout::SalePrintout(AppScope &scope, QObject *parent) : QObject(parent), m_scope(scope) { }

QCoro::Task<> SalePrintout::afterSale(CompletedSale sale, bool print)
{
    // A QPointer turns null when its object is destroyed, while `this` would dangle; so once a
    // co_await has resumed, members are reached through self.
    const QPointer<SalePrintout> self(this);
    dismiss();
    SettingsModule &settings = m_scope.module<SettingsModule>();
    // With no printer named in the settings the drawer is not tried, and so no failure is shown
    // for it.
    if (sale.paidInCash && settings.cashDrawer().enabled() && settings.printerSettings().setup().namesAPrinter()) {
        try {
            auto opening = m_scope.module<PosModule>().openCashDrawer();
            co_await std::move(opening);
        } catch (const std::exception &error) {
            // The exception ends here, so a drawer that stays shut does not keep the receipt from
            // printing.
            qCWarning(lcSalePrintout) << "SalePrintout: the cash drawer did not open:" << error.what();
            if (self)
                self->fail(tr("The cash drawer did not open") + QStringLiteral(": ")
                           + errorMessage(error, self->m_scope.locale().activeLanguage()));
        }
    }
    if (self && print)
        co_await self->print(std::move(sale.receipt));
}

void SalePrintout::dismiss()
{
    if (m_failures.isEmpty() && !m_unprinted)
        return;
    m_failures.clear();
    m_unprinted.reset();
    Q_EMIT failuresChanged();
}

void SalePrintout::printAgain()
{
    if (!m_unprinted || m_printing)
        return;
    // Copied before dismiss(), which resets m_unprinted.
    ReceiptData receipt = *m_unprinted;
    dismiss();
    print(std::move(receipt));
}

QCoro::Task<> SalePrintout::print(ReceiptData receipt)
{
    const QPointer<SalePrintout> self(this);
    setPrinting(true);
    try {
        // The receipt is not moved here, as the catch below still needs it for m_unprinted.
        auto printing = m_scope.module<ReceiptsModule>().printAfterSale(receipt);
        const PrintOutcome outcome = co_await std::move(printing);
        if (!self)
            co_return;
        self->setPrinting(false);
        // Any other outcome ends quietly: nothing is told and nothing is kept to print again.
        if (outcome == PrintOutcome::Printed)
            Q_EMIT self->told(tr("Receipt printed successfully"));
    } catch (const std::exception &error) {
        qCWarning(lcSalePrintout) << "SalePrintout: the receipt was not printed:" << error.what();
        if (!self)
            co_return;
        self->setPrinting(false);
        // Set before fail(), whose failuresChanged also announces canPrintAgain: a listener must
        // find the receipt already there.
        self->m_unprinted = std::move(receipt);
        self->fail(printFailureText(error, self->m_scope.locale().activeLanguage()));
    }
}

void SalePrintout::fail(const QString &message)
{
    m_failures.append(message);
    Q_EMIT failuresChanged();
}

void SalePrintout::setPrinting(bool printing)
{
    if (printing == m_printing)
        return;
    m_printing = printing;
    Q_EMIT printingChanged();
}
