#pragma once

#include "features/receipts/data/receipt_data.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class PrintService;

// The print dialog's state for one receipt: an A4 print through the platform's print
// dialog, or a search for thermal printers. Only a print that really printed reports
// success (printed()); a print cancelled in the platform dialog leaves this dialog as it
// was, and a failure is shown in it.
class PrintDialogController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with its receipt by PrintDialogs")
    Q_PROPERTY(bool a4Printing READ a4Printing NOTIFY stateChanged)
    Q_PROPERTY(bool scanning READ scanning NOTIFY stateChanged)
    // Nothing sets it on this platform: no thermal printer is ever reached.
    Q_PROPERTY(bool thermalBusy READ thermalBusy CONSTANT)
    // The names of the printers the last search found.
    Q_PROPERTY(QStringList printers READ printers NOTIFY stateChanged)
    // In the active language; "" when there is none.
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)

public:
    PrintDialogController(PrintService &service, ReceiptData receipt, QObject *parent = nullptr);

    bool a4Printing() const { return m_a4Printing; }
    bool scanning() const { return m_scanning; }
    bool thermalBusy() const { return false; }
    const QStringList &printers() const { return m_printers; }
    const QString &errorText() const { return m_errorText; }
    const ReceiptData &receipt() const { return m_receipt; }

    // Does nothing while an A4 print runs.
    Q_INVOKABLE void printA4();
    QCoro::Task<> printA4Task();
    // Starts a new search, also while one runs.
    Q_INVOKABLE void searchThermal();
    QCoro::Task<> searchThermalTask();

Q_SIGNALS:
    void stateChanged();
    // The receipt printed: the dialog closes and shows `message`.
    void printed(const QString &message);

private:
    PrintService &m_service;
    const ReceiptData m_receipt;
    bool m_a4Printing = false;
    bool m_scanning = false;
    QStringList m_printers;
    QString m_errorText;
};
