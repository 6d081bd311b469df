#pragma once

#include "core/providers/form_controller.h"
#include "features/vouchers/providers/journal_entry_state.h"
#include "features/vouchers/providers/position_list_model.h"

#include <QDate>
#include <QtQml/qqmlregistration.h>

class VoucherRepository;

// The journal entry form: a fresh entry (its state), the edits the line cards make to it
// (an amount above 0 on one side empties the other), the voucher date within its bounds and
// the save of the draft, whose failure shows in the form's words (voucherSaveFailureText).
class JournalEntryController : public FormController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(JournalEntryState *entry READ entry CONSTANT)
    // The number of lines, and one row per line position: the form keeps one card per
    // position, which follows the line there.
    Q_PROPERTY(int lineCount READ lineCount NOTIFY lineCountChanged)
    Q_PROPERTY(QAbstractItemModel *linePositions READ linePositions CONSTANT)
    // The dates the date picker offers: 1 January 2020 to a year after today.
    Q_PROPERTY(QDate firstDate READ firstDate CONSTANT)
    Q_PROPERTY(QDate lastDate READ lastDate CONSTANT)

public:
    // Made by QML: its repository and today are its engine's container's, taken once QML begins it.
    explicit JournalEntryController(QObject *parent = nullptr);
    JournalEntryController(VoucherRepository &repository, QDate today, QObject *parent);

    JournalEntryState *entry() { return &m_entry; }
    int lineCount() const { return int(m_entry.lines().size()); }
    QAbstractItemModel *linePositions() { return &m_positions; }
    static QDate firstDate() { return QDate(2020, 1, 1); }
    QDate lastDate() const { return m_today.addDays(365); }

    // A typed amount (read as VoucherEntryFacts::amountOf): above 0 it becomes the line's
    // side and the other side 0; else the side becomes 0 and the other stays, and a text that
    // is no amount (NumberCheck) keeps the entry from being saved until it is put right.
    Q_INVOKABLE void setDebitText(int index, const QString &text);
    Q_INVOKABLE void setCreditText(int index, const QString &text);
    // An empty text leaves the line without a description.
    Q_INVOKABLE void setLineDescription(int index, const QString &text);
    Q_INVOKABLE void chooseAccount(int index, const QString &id, const QString &name, const QString &code);
    // A picked day (its start) replaces the voucher date.
    Q_INVOKABLE void chooseDate(QDate date);
    // Saves the entry as a draft unless a save runs; savedVoucher() or failed() follow.
    Q_INVOKABLE void save();

Q_SIGNALS:
    void lineCountChanged();
    void savedVoucher(const QString &id);

protected:
    QString failureText(const std::exception &error) const override;

private:
    void begin() override;
    QCoro::Task<> saveTask();
    void change(int index, const JournalEntryLine::Change &change);

    VoucherRepository *m_repository = nullptr;
    QDate m_today;
    JournalEntryState m_entry;
    PositionListModel m_positions;
};
