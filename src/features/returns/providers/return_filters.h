#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The status each return list shows ("" for every status, else "draft", "approved" or
// "reversed"), kept for the whole run: a list opened again shows what was chosen.
class ReturnFilters : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the container's")
    Q_PROPERTY(QString salesStatus READ salesStatus WRITE setSalesStatus NOTIFY salesStatusChanged)
    Q_PROPERTY(QString purchaseStatus READ purchaseStatus WRITE setPurchaseStatus NOTIFY purchaseStatusChanged)

public:
    using QObject::QObject;

    const QString &salesStatus() const { return m_salesStatus; }
    void setSalesStatus(const QString &status);
    const QString &purchaseStatus() const { return m_purchaseStatus; }
    void setPurchaseStatus(const QString &status);

Q_SIGNALS:
    void salesStatusChanged();
    void purchaseStatusChanged();

private:
    QString m_salesStatus;
    QString m_purchaseStatus;
};
