#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A list that screens share for the whole run with its search text (starting empty) and the
// feature's filters. The feature makes the list at its first read, so the database is not
// touched before a screen asks, and has it follow each change of the values in
// filtersChanged().
class FilteredListState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each list belongs to its feature")
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)

public:
    const QString &search() const { return m_search; }
    // Taken as typed; "" for no search.
    void setSearch(const QString &search);

Q_SIGNALS:
    void searchChanged();

protected:
    using QObject::QObject;

    // Sets one of the feature's filters; when it changed, emits `changed` and has the list
    // follow.
    template <typename Self, typename T> void setFilter(T &filter, const T &value, void (Self::*changed)())
    {
        if (value == filter)
            return;
        filter = value;
        Q_EMIT(static_cast<Self *>(this)->*changed)();
        filtersChanged();
    }

    // The search or a filter changed: the list, once made, follows the new values.
    virtual void filtersChanged() = 0;

private:
    QString m_search;
};
