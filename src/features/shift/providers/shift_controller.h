#pragma once

#include "core/db/query_watch.h"
#include "features/shift/data/shift_report.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>

#include <memory>

class CurrentUserProfileNotifier;
class LocaleNotifier;
class Preferences;
class PrinterSettings;
class ReceiptSettings;
class ThermalPrinterService;
class ShiftRepository;

// The sales screen's shift: whether one is open, its expected cash and X report, and the
// steps (open, cash in and out, close), each from typed amounts checked by the one number
// rule. A refusal's message shows under the field (`error`), nothing written.
class ShiftController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString expectedText READ expectedText NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // {id, name} of the accounts a cash in or a cash out may take.
    Q_PROPERTY(QVariantList cashInAccounts READ cashInAccounts NOTIFY changed)
    Q_PROPERTY(QVariantList cashOutAccounts READ cashOutAccounts NOTIFY changed)
    // {id, title} of this device's shifts, the newest first.
    Q_PROPERTY(QVariantList pastShifts READ pastShifts NOTIFY changed)
    // The report showReport() read, in the screen's language: {kind ("title", "subtitle",
    // "heading", "row", "total"), label, value} from the top.
    Q_PROPERTY(QVariantList shownReport READ shownReport NOTIFY changed)
    // What printing or saving the shown report came to; "" before.
    Q_PROPERTY(QString notice READ notice NOTIFY changed)

public:
    ShiftController(ShiftRepository &repository, CurrentUserProfileNotifier &profile, LocaleNotifier &locale,
                    Preferences &preferences, ThermalPrinterService &thermal, PrinterSettings &printer,
                    ReceiptSettings &receipt, QObject *parent = nullptr);
    ~ShiftController() override;

    bool isOpen() const { return m_report && m_report->isOpen(); }
    bool busy() const { return m_busy; }
    QString expectedText() const;
    const QString &error() const { return m_error; }
    const QVariantList &cashInAccounts() const { return m_cashInAccounts; }
    const QVariantList &cashOutAccounts() const { return m_cashOutAccounts; }
    const QVariantList &pastShifts() const { return m_pastShifts; }
    QVariantList shownReport() const;
    const QString &notice() const { return m_notice; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void open(const QString &openingText);
    Q_INVOKABLE void moveCash(bool cashIn, const QString &amountText, const QString &reason, const QString &accountId);
    Q_INVOKABLE void close(const QString &countedText);
    // Counted - expected as the close sheet shows it; "" while the count is not a number.
    Q_INVOKABLE QString differenceOf(const QString &countedText) const;
    // Reads the report of the shift (an X report while it is open) to show, print or save.
    Q_INVOKABLE void showReport(const QString &shiftId);
    // Reads this device's shifts anew and shows the newest one's report (none while there is
    // no shift).
    Q_INVOKABLE void showLatest();
    // The shown report on the receipt printer, in the screen's language.
    Q_INVOKABLE void printReport();
    // The shown report as a PDF in the documents folder, in the screen's language.
    Q_INVOKABLE void saveReportPdf();

Q_SIGNALS:
    void changed();
    // A step is done (the sheet closes).
    void done();

private:
    template <typename Step> void run(Step step);
    // Reads the accounts and this device's shifts anew; with `showNewest`, then the newest
    // shift's report to show.
    void reread(bool showNewest);
    std::optional<Money> amountOf(const QString &text);

    ShiftRepository &m_repository;
    CurrentUserProfileNotifier &m_profile;
    LocaleNotifier &m_locale;
    Preferences &m_preferences;
    ThermalPrinterService &m_thermal;
    PrinterSettings &m_printer;
    ReceiptSettings &m_receipt; // the printed report reads in the receipt's language
    std::unique_ptr<db::Watch<std::optional<ShiftReport>>> m_openWatch;
    std::optional<ShiftReport> m_report;
    std::optional<ShiftReport> m_shown;
    QVariantList m_cashInAccounts;
    QVariantList m_cashOutAccounts;
    QVariantList m_pastShifts;
    QString m_notice;
    bool m_busy = false;
    QString m_error;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
