/*
 * Turns the input of the line cards into changes of the entry's state and saves the entry as a
 * draft. Line edits go through change(), which gives the state a changed copy of the line; the
 * state's linesChanged then comes back to the connection made in the constructor, which keeps the
 * position model in step. The repository must be set, by begin() or by the constructor that takes
 * one, before save(), because saveTask() dereferences it.
 */
#include "features/vouchers/providers/journal_entry_controller.h"

#include "core/providers/app_scope.h"
#include "core/utils/clock.h"
#include "core/utils/local_days.h"
#include "features/vouchers/data/voucher_repository.h"
#include "features/vouchers/providers/voucher_entry_facts.h"
#include "features/vouchers/providers/voucher_save_failure.h"
#include "features/vouchers/vouchers_module.h"

#include <QPointer>

JournalEntryController::JournalEntryController(QObject *parent) : FormController(parent)
{
    // The state already has its first lines before the connection below exists, so this count is
    // set by hand.
    m_positions.setCount(lineCount());
    connect(&m_entry, &JournalEntryState::linesChanged, this, [this] {
        // linesChanged also follows edits within a line; those leave the positions alone.
        if (lineCount() == m_positions.rowCount())
            return;
        m_positions.setCount(lineCount());
        Q_EMIT lineCountChanged();
    });
}

JournalEntryController::JournalEntryController(VoucherRepository &repository, QDate today, QObject *parent) :
    JournalEntryController(parent)
{
    m_repository = &repository;
    m_today = today;
}

void JournalEntryController::begin()
{
    m_repository = &scope().module<VouchersModule>().repository();
    m_today = scope().clock().now().date();
}

void JournalEntryController::setDebitText(int index, const QString &text)
{
    const double amount = VoucherEntryFacts::amountOf(text);
    // On a line with credit 30, a debit of 50 gives debit 50 and credit 0. A text without an
    // amount above 0 sets the debit to 0 and leaves the credit at 30.
    change(index,
           amount > 0 ? JournalEntryLine::Change{.debit = amount, .credit = 0.0, .debitProblem = NumberCheck::NoProblem}
                      : JournalEntryLine::Change{.debit = 0.0, .debitProblem = NumberCheck::amount(text)});
}

void JournalEntryController::setCreditText(int index, const QString &text)
{
    const double amount = VoucherEntryFacts::amountOf(text);
    change(index,
           amount > 0
               ? JournalEntryLine::Change{.debit = 0.0, .credit = amount, .creditProblem = NumberCheck::NoProblem}
               : JournalEntryLine::Change{.credit = 0.0, .creditProblem = NumberCheck::amount(text)});
}

void JournalEntryController::setLineDescription(int index, const QString &text)
{
    // copyWith() reads an unset description as unchanged, so emptying it needs the flag.
    change(index,
           text.isEmpty() ? JournalEntryLine::Change{.clearDescription = true}
                          : JournalEntryLine::Change{.description = text});
}

void JournalEntryController::chooseAccount(int index, const QString &id, const QString &name, const QString &code)
{
    change(index, {.accountId = id, .accountName = name, .accountCode = code});
}

void JournalEntryController::chooseDate(QDate date)
{
    if (date.isValid())
        m_entry.setVoucherDate(localdays::start(date));
}

void JournalEntryController::save()
{
    if (!saving())
        saveTask();
}

QCoro::Task<> JournalEntryController::saveTask()
{
    // The form may be destroyed while the save waits; the pointer is then null and no signal is
    // sent.
    const QPointer<JournalEntryController> self(this);
    QString id;
    // Captures nothing: parameters live in the coroutine's own frame, while captures would live in
    // the lambda object. `savedId` refers to `id` above, which stays alive while this task awaits
    // the save.
    auto write = [](JournalEntryController *form, QString &savedId) -> QCoro::Task<> {
        auto saveEntry = form->m_entry.save(*form->m_repository);
        savedId = co_await std::move(saveEntry);
    };
    // The entry is taken before the first wait, so edits made meanwhile stay out of it.
    auto saved = runSave(write(this, id));
    const bool succeeded = co_await std::move(saved);
    if (self && succeeded)
        Q_EMIT self->savedVoucher(id);
}

QString JournalEntryController::failureText(const std::exception &error) const
{
    if (const auto *refused = dynamic_cast<const JournalAmountRefused *>(&error))
        return NumberCheck::message(refused->problem());
    return voucherSaveFailureText(error, scopeOf());
}

void JournalEntryController::change(int index, const JournalEntryLine::Change &change)
{
    // updateLine() checks the range too, but at() below is evaluated before that call.
    if (index < 0 || index >= m_entry.lines().size())
        return;
    m_entry.updateLine(index, m_entry.lines().at(index).copyWith(change));
}
