#pragma once

#include "core/providers/qml_scope.h"
#include "core/utils/money.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The note and coin calculator of the shop's currency: each denomination times its typed
// count, added in cents. Counts are whole numbers 0 or more (the one number rule); a refused
// count counts 0 until it is put right.
class CashCount : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    // The denominations as shown, largest first.
    Q_PROPERTY(QStringList denominations READ denominations CONSTANT)
    Q_PROPERTY(QString totalText READ totalText NOTIFY totalChanged)
    // The total as a typed amount ("1234.50"), for the amount field it fills.
    Q_PROPERTY(QString totalInput READ totalInput NOTIFY totalChanged)

public:
    // Made by QML: of the base currency of its engine's container, once QML begins it.
    explicit CashCount(QObject *parent = nullptr);
    // The denominations of the currency by its code ("SAR"); another code: a common set.
    explicit CashCount(const QString &currencyCode, QObject *parent = nullptr);

    QStringList denominations() const;
    QString totalText() const { return total().text(); }
    QString totalInput() const;
    Money total() const;

    Q_INVOKABLE void setCount(int index, const QString &text);
    Q_INVOKABLE static QString countError(const QString &text);

Q_SIGNALS:
    void totalChanged();

private:
    void begin() override;
    void setCurrency(const QString &currencyCode);

    QList<qint64> m_cents; // each denomination in cents
    QList<qint64> m_counts;
};
