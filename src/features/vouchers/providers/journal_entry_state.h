#pragma once

#include "features/vouchers/providers/journal_entry.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The journal entry form's state while the user writes the entry: its lines (two empty ones
// at the start), their totals, the voucher date (now at the start), the description ("")
// and the type ("JV"). The form makes one and drops it when it closes, so every opening
// starts afresh. Every change of the lines publishes a new list and new totals.
class JournalEntryState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // One map per line: accountId, accountName, accountCode, description (each "" when
    // none), debit, credit, hasAccount, isValid.
    Q_PROPERTY(QVariantList lines READ lineMaps NOTIFY linesChanged)
    Q_PROPERTY(double totalDebit READ totalDebit NOTIFY linesChanged)
    Q_PROPERTY(double totalCredit READ totalCredit NOTIFY linesChanged)
    Q_PROPERTY(double difference READ difference NOTIFY linesChanged)
    Q_PROPERTY(bool isBalanced READ isBalanced NOTIFY linesChanged)
    Q_PROPERTY(QDateTime voucherDate READ voucherDate WRITE setVoucherDate NOTIFY voucherDateChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged)

public:
    explicit JournalEntryState(QObject *parent = nullptr);

    const QList<JournalEntryLine> &lines() const { return m_entry.lines; }
    const JournalEntryTotals &totals() const { return m_totals; }
    QVariantList lineMaps() const;
    double totalDebit() const { return m_totals.totalDebit; }
    double totalCredit() const { return m_totals.totalCredit; }
    double difference() const { return m_totals.difference; }
    bool isBalanced() const { return m_totals.isBalanced; }
    const QDateTime &voucherDate() const { return m_entry.voucherDate; }
    void setVoucherDate(const QDateTime &date);
    const QString &description() const { return m_entry.description; }
    void setDescription(const QString &description);
    const QString &type() const { return m_entry.type; }
    void setType(const QString &type);

    // Appends an empty line.
    Q_INVOKABLE void addLine();
    // Replaces the line at `index`; nothing outside the list.
    void updateLine(qsizetype index, const JournalEntryLine &line);
    // Removes the line at `index` while more than two lines are left.
    Q_INVOKABLE void removeLine(int index);

    // The draft of the entry as it is now (saveJournalEntry); gives its local id.
    QCoro::Task<QString> save(VoucherRepository &repository) const;

Q_SIGNALS:
    void linesChanged();
    void voucherDateChanged();
    void descriptionChanged();
    void typeChanged();

private:
    void publish(QList<JournalEntryLine> lines);

    JournalEntry m_entry;
    JournalEntryTotals m_totals;
};
