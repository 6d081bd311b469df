#pragma once

#include "core/providers/future_state.h"

#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class PurchaseLedgerModule;
namespace db {
class QueryWatch;
}

// The reads of the supplier dues screens, each made when its screen opens, again on reload()
// (pull to refresh, retry) and again, keeping what is shown meanwhile, after each commit
// that writes the ledger (a payment, an approval, a reversal, a pull), so an open screen
// follows the voucher table.

// Every supplier's dues, largest balance first, and their sum.
class SupplierDuesState : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    // {"supplierId", "name", "initial", "purchasesText", "paymentsText", "balanceText" (no
    // sign), "colour", "tag"}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY duesChanged)
    // The balances summed, without sign; red while above a cent, else green.
    Q_PROPERTY(QString totalText READ totalText NOTIFY duesChanged)
    Q_PROPERTY(bool owing READ owing NOTIFY duesChanged)
    Q_PROPERTY(QColor totalColour READ totalColour NOTIFY duesChanged)
    // "2 suppliers with dues": those owed more than a cent.
    Q_PROPERTY(QString countText READ countText NOTIFY duesChanged)

public:
    explicit SupplierDuesState(QObject *parent = nullptr);
    SupplierDuesState(AppScope &scope, QObject *parent);
    ~SupplierDuesState() override;

    const QVariantList &rows() const { return m_rows; }
    QString totalText() const;
    bool owing() const;
    QColor totalColour() const;
    QString countText() const;

    Q_INVOKABLE void reload();

Q_SIGNALS:
    void duesChanged();

private:
    void begin() override;

    std::unique_ptr<db::QueryWatch> m_ledger;
    QVariantList m_rows;
    qint64 m_totalCents = 0;
    int m_withDues = 0;
};

// A read of one supplier's, made when its supplier is set.
class SupplierRead : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the supplier reads")
    // "" for none: nothing is read.
    Q_PROPERTY(QString supplierId READ supplierId WRITE setSupplierId NOTIFY supplierIdChanged)

public:
    ~SupplierRead() override;

    const QString &supplierId() const { return m_supplierId; }
    void setSupplierId(const QString &id);

    // Reads again, keeping what is shown meanwhile.
    Q_INVOKABLE virtual void reload() = 0;

Q_SIGNALS:
    void supplierIdChanged();

protected:
    explicit SupplierRead(QObject *parent);
    PurchaseLedgerModule &ledger() const;

private:
    void begin() override;

    QString m_supplierId;
    std::unique_ptr<db::QueryWatch> m_ledger;
};

// One supplier's outstanding balance.
class SupplierBalanceState : public SupplierRead
{
    Q_OBJECT
    QML_ELEMENT
    // Without sign.
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY balanceChanged)
    // Above 0, and above a cent.
    Q_PROPERTY(bool positive READ positive NOTIFY balanceChanged)
    Q_PROPERTY(bool due READ due NOTIFY balanceChanged)

public:
    explicit SupplierBalanceState(QObject *parent = nullptr);

    QString balanceText() const;
    bool positive() const { return m_cents > 0; }
    bool due() const { return m_cents > 1; }

    void reload() override;

Q_SIGNALS:
    void balanceChanged();

private:
    qint64 m_cents = 0;
};

// One supplier's accounts-payable lines, newest first, each with what was owed after it.
class SupplierTransactionsState : public SupplierRead
{
    Q_OBJECT
    QML_ELEMENT
    // {"voucherId", "number", "type", "typeColour", "dateText", "debitText", "creditText"
    // ("-" for nothing), "debitShown", "creditShown", "balanceText" (no sign), "balanceColour"
    // (red above a cent, else green)}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)

public:
    explicit SupplierTransactionsState(QObject *parent = nullptr);

    const QVariantList &rows() const { return m_rows; }

    void reload() override;

Q_SIGNALS:
    void rowsChanged();

private:
    QVariantList m_rows;
};
