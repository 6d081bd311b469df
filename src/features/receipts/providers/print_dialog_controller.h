#pragma once

#include "core/l10n/print_language.h"
#include "devices/printing/bluetooth_printer_search.h"
#include "devices/printing/printer_setup.h"
#include "features/receipts/data/receipt_data.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class LocaleNotifier;
class PrintService;

// The print dialog's state for one receipt: an A4 print through the platform's print
// dialog, or a search for Bluetooth thermal printers, a tap on a found one printing the
// receipt there. Only a print that really printed reports success (printed()); a print
// cancelled in the platform dialog leaves this dialog as it was, and a failure is shown in it.
class PrintDialogController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with its receipt by PrintDialogs")
    Q_PROPERTY(bool a4Printing READ a4Printing NOTIFY stateChanged)
    Q_PROPERTY(bool scanning READ scanning NOTIFY stateChanged)
    // A found printer is printing the receipt.
    Q_PROPERTY(bool thermalBusy READ thermalBusy NOTIFY stateChanged)
    // The names of the printers the last search found.
    Q_PROPERTY(QStringList printers READ printers NOTIFY stateChanged)
    // In the active language; "" when there is none.
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)

public:
    // `printer`: the receipt printer of the settings, whose paper width a found printer takes;
    // `language`: the thermal receipt's.
    // `locale`: the screen's, in which a failure is told.
    PrintDialogController(PrintService &service, const LocaleNotifier &locale, ReceiptData receipt,
                          PrinterSetup printer = {}, PrintLanguage language = PrintLanguage::English,
                          QObject *parent = nullptr);

    bool a4Printing() const { return m_a4Printing; }
    bool scanning() const { return m_scanning; }
    bool thermalBusy() const { return m_thermalBusy; }
    const QStringList &printers() const { return m_printers; }
    const QString &errorText() const { return m_errorText; }
    const ReceiptData &receipt() const { return m_receipt; }

    // Does nothing while an A4 print runs.
    Q_INVOKABLE void printA4();
    QCoro::Task<> printA4Task();
    // Starts a new search, also while one runs.
    Q_INVOKABLE void searchThermal();
    QCoro::Task<> searchThermalTask();
    // Prints the receipt on the found printer at `index`; does nothing while a print runs.
    Q_INVOKABLE void printOnFound(int index);
    QCoro::Task<> printOnFoundTask(int index);

Q_SIGNALS:
    void stateChanged();
    // The receipt printed: the dialog closes and shows `message`.
    void printed(const QString &message);

private:
    PrintService &m_service;
    const LocaleNotifier &m_locale;
    const ReceiptData m_receipt;
    bool m_a4Printing = false;
    bool m_scanning = false;
    bool m_thermalBusy = false;
    const PrinterSetup m_printer;
    const PrintLanguage m_language;
    QList<PrinterDevice> m_found;
    QStringList m_printers;
    QString m_errorText;
};
