#pragma once

#include "core/providers/qml_scope.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

class RecordPresence;

// What every form controller shares: whether the record it edits has been read, whether a
// save runs, and the last failure's text in the active language. Every save and every read
// of the record end through the one failure path here: the error becomes its text
// (failureText), `failure` holds it and failed() carries it, unless the form went away
// meanwhile.
class FormController : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made as one of its forms")
    // The edited record has been read (set by a form that reads one; false for a new record).
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    // The last failure's text in the active language; "" once a save succeeds.
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)
    // The edited record left this device while the form was open: it saves nothing more.
    Q_PROPERTY(bool gone READ gone NOTIFY goneChanged)

public:
    // `scope`: the container the form works in; none: the one handed to the QML engine that made
    // it (qml_scope.h).
    explicit FormController(QObject *parent = nullptr, AppScope *scope = nullptr) : QmlScoped(parent, scope) { }

    bool loaded() const { return m_loaded; }
    bool saving() const { return m_saving; }
    const QString &failure() const { return m_failure; }
    bool gone() const { return m_gone; }

    // An error's text in the screen's language.
    QString activeLanguageText(const std::exception &error) const { return scopeOf().errorText(error); }

    // Follows the edited record, once read, through `presence` (made a child of the form, in
    // place of the one followed before; none follows nothing): when it leaves the device the
    // form is gone and holds the text saying so as its failure; a save then fails as
    // RecordGoneException says.
    void follow(RecordPresence *presence);

Q_SIGNALS:
    void loadedChanged();
    void savingChanged();
    void failureChanged();
    void goneChanged();
    void saved();
    // The error's text in the active language (or the form's own text for it).
    void failed(const QString &message);

protected:
    enum class OnSuccess {
        // Clears the saving flag and emits saved().
        Report,
        // Leaves the flag set and emits nothing: the form closes and sends nothing more.
        StayBusy,
    };

    // Runs `write` as the form's save: sets the saving flag, awaits the write, then reports as
    // `onSuccess` says or clears the flag and fails with the error's text; true when the write
    // succeeded. A task starts when it is made, so the caller makes the write only while
    // saving() is false.
    template <typename T> QCoro::Task<bool> runSave(QCoro::Task<T> write, OnSuccess onSuccess = OnSuccess::Report)
    {
        const QPointer<FormController> self(this);
        setSaving(true);
        std::optional<QString> failed;
        try {
            co_await std::move(write);
        } catch (const std::exception &error) {
            // The text only for a form still there: failureText may be its own.
            failed = self ? self->failureText(error) : QString();
        }
        if (self)
            self->endSave(failed, onSuccess);
        co_return !failed;
    }

    // Reads the edited record once: fails with the error's text, or with `notFound` for a
    // record that is not there, and gives none. The form shows what it read, then setLoaded().
    template <typename T> QCoro::Task<std::optional<T>> readRecord(QCoro::Task<std::optional<T>> read, QString notFound)
    {
        const QPointer<FormController> self(this);
        std::optional<T> record;
        QString failed;
        try {
            record = co_await std::move(read);
        } catch (const std::exception &error) {
            failed = self ? self->failureText(error) : QString();
        }
        if (!self)
            co_return std::nullopt;
        if (!record)
            fail(failed.isEmpty() ? notFound : failed);
        co_return record;
    }

    // The text a failure of this form shows; a form with failures of its own words replaces it.
    virtual QString failureText(const std::exception &error) const;
    void fail(const QString &message);
    void setLoaded(bool loaded);
    void setSaving(bool saving);

private:
    void endSave(const std::optional<QString> &failed, OnSuccess onSuccess);

    bool m_loaded = false;
    bool m_saving = false;
    bool m_gone = false;
    QPointer<RecordPresence> m_presence;
    QString m_failure;
};

// An optional text of a form as it is stored: trimmed, none when nothing is left.
inline std::optional<QString> trimmedOrNone(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}
