#pragma once

#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

// The ending every form controller's save shares. A controller using it has a public
// setSaving(bool) and the signals saved() and failed(const QString &message).

// An optional text of a form as it is stored: trimmed, none when nothing is left.
inline std::optional<QString> trimmedOrNone(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// The error's text in the active language.
QString saveErrorText(const std::exception &error);

// Awaits the write: a null text when it succeeded, else the error's text in the active
// language.
template <typename T> QCoro::Task<QString> saveFailure(QCoro::Task<T> write)
{
    QString failure;
    try {
        co_await std::move(write);
    } catch (const std::exception &error) {
        failure = saveErrorText(error);
    }
    co_return failure;
}

// A form's one read of its record: the record, or none and why (the error's text in the
// active language, or the form's own text for a record that was not found).
template <typename T> struct FormRecord
{
    std::optional<T> record;
    QString failure;
};

template <typename T> QCoro::Task<FormRecord<T>> readFormRecord(QCoro::Task<std::optional<T>> read, QString notFound)
{
    FormRecord<T> result;
    try {
        result.record = co_await std::move(read);
    } catch (const std::exception &error) {
        result.failure = saveErrorText(error);
    }
    if (!result.record && result.failure.isEmpty())
        result.failure = notFound;
    co_return result;
}

// Ends a save of `form` unless the form went away meanwhile: clears its saving flag, then
// reports success or the failure's text.
template <typename Form> void endSave(const QPointer<Form> &form, const QString &failure)
{
    if (!form)
        return;
    form->setSaving(false);
    if (failure.isNull())
        Q_EMIT form->saved();
    else
        Q_EMIT form->failed(failure);
}
