#pragma once

#include "devices/printing/printer_setup.h"

#include <QObject>
#include <QStringList>

class Preferences;
class PrinterTypeNotifier;

// The receipt printer's fields beside its type (PrinterTypeNotifier): the paper width and what
// each transport needs. Each starts from its stored value (its default when nothing is
// stored) and is stored at every change; setup() gives them with the type, for the printer.
class PrinterSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int paperWidth READ paperWidth NOTIFY changed)
    Q_PROPERTY(QString host READ host NOTIFY changed)
    Q_PROPERTY(int port READ port NOTIFY changed)
    Q_PROPERTY(QString devicePath READ devicePath NOTIFY changed)
    Q_PROPERTY(QString serialPort READ serialPort NOTIFY changed)
    Q_PROPERTY(int serialSpeed READ serialSpeed NOTIFY changed)
    Q_PROPERTY(QString bluetoothAddress READ bluetoothAddress NOTIFY changed)
    Q_PROPERTY(QString bluetoothName READ bluetoothName NOTIFY changed)
    // The chosen printer as the settings show it ("192.168.1.20:9100", "/dev/usb/lp0",
    // "ttyUSB0 · 9600", a Bluetooth printer's name); "" when the type's fields name none.
    Q_PROPERTY(QString printerName READ printerName NOTIFY changed)
    // The paper widths in millimetres and the serial speeds offered, in their order.
    Q_PROPERTY(QList<int> paperWidths READ paperWidths CONSTANT)
    Q_PROPERTY(QList<int> serialSpeeds READ serialSpeeds CONSTANT)

public:
    PrinterSettings(Preferences &preferences, PrinterTypeNotifier &type, QObject *parent = nullptr);

    PrinterSetup setup() const;

    int paperWidth() const { return m_setup.paperMillimetres; }
    const QString &host() const { return m_setup.host; }
    int port() const { return m_port; }
    const QString &devicePath() const { return m_setup.devicePath; }
    const QString &serialPort() const { return m_setup.serialPort; }
    int serialSpeed() const { return m_setup.serialSpeed; }
    const QString &bluetoothAddress() const { return m_setup.bluetoothAddress; }
    const QString &bluetoothName() const { return m_bluetoothName; }
    QString printerName() const;
    static QList<int> paperWidths() { return {58, 80}; }
    static QList<int> serialSpeeds() { return {9600, 19200, 38400, 57600, 115200}; }

    // A width not offered is ignored.
    Q_INVOKABLE void setPaperWidth(int millimetres);
    // Stored without surrounding blanks.
    Q_INVOKABLE void setHost(const QString &host);
    // The port as typed (Arabic-Indic digits are digits): a whole number from 1 to 65535 is
    // stored and "" returned; anything else stores nothing and returns why, in the active
    // language, for under the field.
    Q_INVOKABLE QString setPort(const QString &text);
    Q_INVOKABLE void setDevicePath(const QString &path);
    Q_INVOKABLE void setSerialPort(const QString &port);
    // A speed not offered is ignored.
    Q_INVOKABLE void setSerialSpeed(int speed);
    // The Bluetooth printer a search found.
    Q_INVOKABLE void setBluetoothPrinter(const QString &name, const QString &address);

Q_SIGNALS:
    void changed();

private:
    void storeText(const QString &key, QString &field, const QString &value);
    void storeNumber(const QString &key, int &field, int value);

    Preferences &m_preferences;
    PrinterTypeNotifier &m_type;
    PrinterSetup m_setup;
    int m_port;
    QString m_bluetoothName;
};
