#pragma once

#include "core/utils/app_error.h"

#include <QStringList>

// Why a sale was refused; each carries its values and its message in both languages (the
// checkout shows it after "Error: ").

// Some products have no server id yet: the sale waits for a sync. Nothing was sent or stored.
class SyncRequiredException : public AppError
{
public:
    explicit SyncRequiredException(QStringList unsyncedNames);
    const QStringList &unsyncedNames() const { return m_names; }

private:
    QStringList m_names;
};

// A product's stock is below what the line takes (in the product's own unit).
class InsufficientStockException : public AppError
{
public:
    InsufficientStockException(QString productName, double available, double requested);
    const QString &productName() const { return m_productName; }
    double available() const { return m_available; }
    double requested() const { return m_requested; }

private:
    QString m_productName;
    double m_available;
    double m_requested;
};

// The server refused the sale (an answer from 400 to 499): nothing was stored or queued.
class ServerRejectionException : public AppError
{
public:
    static inline const QString defaultMessage = QStringLiteral("Order rejected by server");

    ServerRejectionException(int status, QString serverMessage);
    int status() const { return m_status; }
    const QString &serverMessage() const { return m_serverMessage; }

private:
    int m_status;
    QString m_serverMessage;
};
