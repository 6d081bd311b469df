#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

// What the user is told, once a run, when a small file beside the database cannot be
// written: a sign-in that holds for this run only, a sign-out the next start will not know
// of, settings that could not be saved. The shell shows each as it comes, or when it first
// shows, in the language of that moment.
class StorageNotices : public QObject
{
    Q_OBJECT

public:
    enum class Problem { SignInNotKept, SignOutNotKept, SettingsNotSaved };

    using QObject::QObject;

    // `reason`: the system's words. A problem already reported in this run is not again.
    void report(Problem problem, const QString &reason);
    // The notices not taken yet, in the language given by its code; each is given once.
    QStringList take(const QString &languageCode);

    static QString text(Problem problem, const QString &reason, const QString &languageCode);

Q_SIGNALS:
    void reported();

private:
    QList<Problem> m_reported;
    QList<std::pair<Problem, QString>> m_waiting;
};
