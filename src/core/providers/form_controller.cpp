/*
 * Carries the outcome of a form's saves and reads to its properties and signals. The properties
 * signal changes, while failed() goes out for each failure. endSave() closes what runSave() began,
 * and follow() ties the form to one record's presence at a time.
 */
#include "core/providers/form_controller.h"

#include "core/providers/record_presence.h"
#include "core/sync/record_gone.h"

QString FormController::failureText(const std::exception &error) const
{
    return activeLanguageText(error);
}

void FormController::fail(const QString &message)
{
    if (m_failure != message) {
        m_failure = message;
        Q_EMIT failureChanged();
    }
    // Outside the check above: a second save failing with the same text changes no property but is
    // still reported.
    Q_EMIT failed(message);
}

void FormController::follow(RecordPresence *presence)
{
    // Deleting the old presence also ends its connection, so the record followed before can no
    // longer mark the form gone. On the first call this deletes null, which does nothing.
    delete m_presence.data();
    m_presence = presence;
    if (m_gone) {
        m_gone = false;
        Q_EMIT goneChanged();
    }
    if (!presence)
        return;
    presence->setParent(this);
    // Shown where the form shows it (`gone`); failed() stays for what a save or a read meets.
    connect(presence, &RecordPresence::left, this, [this] {
        // Both values are set before either signal, so a handler of one already sees the other.
        m_gone = true;
        m_failure = activeLanguageText(RecordLeftException());
        Q_EMIT failureChanged();
        Q_EMIT goneChanged();
    });
}

void FormController::setLoaded(bool loaded)
{
    if (m_loaded == loaded)
        return;
    m_loaded = loaded;
    Q_EMIT loadedChanged();
}

void FormController::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    Q_EMIT savingChanged();
}

void FormController::endSave(const std::optional<QString> &failed, OnSuccess onSuccess)
{
    if (failed) {
        // Cleared before failed() goes out, so its handler finds the form ready for another save.
        setSaving(false);
        fail(*failed);
        return;
    }
    if (!m_failure.isEmpty()) {
        m_failure.clear();
        Q_EMIT failureChanged();
    }
    if (onSuccess == OnSuccess::Report) {
        setSaving(false);
        Q_EMIT saved();
    }
}
