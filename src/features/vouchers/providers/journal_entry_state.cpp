/*
 * Keeps a journal entry and its totals in step while the entry is edited. Adding, replacing or
 * removing a line changes a copy of the list and hands it to publish(), which stores it, totals it
 * and notifies. The other setters touch one field each and notify only when its value differs.
 * save() passes the entry by value, so it can be edited further while the draft is being created.
 */
#include "features/vouchers/providers/journal_entry_state.h"

#include <QVariantMap>

JournalEntryState::JournalEntryState(QObject *parent) : QObject(parent)
{
    // Two lines are also the least that removeLine() leaves. The totals are set directly, without
    // publish(), as nothing can be connected to the signal yet.
    m_entry.lines = {JournalEntryLine(), JournalEntryLine()};
    m_entry.voucherDate = QDateTime::currentDateTime();
    m_totals = JournalEntryTotals::of(m_entry.lines);
}

QVariantList JournalEntryState::lineMaps() const
{
    // A snapshot built anew on each read: changing a map in QML does not change the line. The
    // problems of the typed sides are not part of it.
    QVariantList maps;
    for (const JournalEntryLine &line : m_entry.lines) {
        maps.append(QVariantMap{{QStringLiteral("accountId"), line.accountId.value_or(QString())},
                                {QStringLiteral("accountName"), line.accountName.value_or(QString())},
                                {QStringLiteral("accountCode"), line.accountCode.value_or(QString())},
                                {QStringLiteral("description"), line.description.value_or(QString())},
                                {QStringLiteral("debit"), line.debit},
                                {QStringLiteral("credit"), line.credit},
                                {QStringLiteral("hasAccount"), line.hasAccount()},
                                {QStringLiteral("isValid"), line.isValid()}});
    }
    return maps;
}

void JournalEntryState::setVoucherDate(const QDateTime &date)
{
    if (date == m_entry.voucherDate)
        return;
    m_entry.voucherDate = date;
    Q_EMIT voucherDateChanged();
}

void JournalEntryState::setDescription(const QString &description)
{
    if (description == m_entry.description)
        return;
    m_entry.description = description;
    Q_EMIT descriptionChanged();
}

void JournalEntryState::setType(const QString &type)
{
    if (type == m_entry.type)
        return;
    m_entry.type = type;
    Q_EMIT typeChanged();
}

void JournalEntryState::addLine()
{
    QList<JournalEntryLine> lines = m_entry.lines;
    lines.append(JournalEntryLine());
    publish(std::move(lines));
}

void JournalEntryState::updateLine(qsizetype index, const JournalEntryLine &line)
{
    if (index < 0 || index >= m_entry.lines.size())
        return;
    // The list is implicitly shared; writing to the copy detaches it, so m_entry keeps the old
    // lines until publish().
    QList<JournalEntryLine> lines = m_entry.lines;
    lines[index] = line;
    publish(std::move(lines));
}

void JournalEntryState::removeLine(int index)
{
    // With three lines one can go; with two the call does nothing.
    if (m_entry.lines.size() <= 2 || index < 0 || index >= m_entry.lines.size())
        return;
    QList<JournalEntryLine> lines = m_entry.lines;
    lines.removeAt(index);
    publish(std::move(lines));
}

QCoro::Task<QString> JournalEntryState::save(VoucherRepository &repository) const
{
    // Taken here, before the engine is awaited.
    return saveJournalEntry(repository, m_entry);
}

void JournalEntryState::publish(QList<JournalEntryLine> lines)
{
    m_entry.lines = std::move(lines);
    // Must precede the signal: the total properties notify through linesChanged too, so a listener
    // would otherwise read old totals beside new lines.
    m_totals = JournalEntryTotals::of(m_entry.lines);
    Q_EMIT linesChanged();
}
