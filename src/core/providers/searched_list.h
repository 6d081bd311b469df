#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QAbstractItemModel;
class WatchedListModel;

// A watched list that screens share for the whole run with its search text, which starts
// empty: every reader sees the list filtered by the text last typed, on whichever screen.
// The model is made at the first read; a change of the text replaces it.
class SearchedList : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each list belongs to its feature")
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    // A WatchedListModel of the table's rows (roles named after the members).
    Q_PROPERTY(QAbstractItemModel *list READ list NOTIFY listChanged)

public:
    // Makes the model for a search text ("" for none), owned by `parent`.
    using MakeList = std::function<WatchedListModel *(const QString &search, QObject *parent)>;

    explicit SearchedList(MakeList makeList, QObject *parent = nullptr);

    const QString &search() const { return m_search; }
    // Taken as typed, spaces included.
    void setSearch(const QString &search);
    WatchedListModel *watchedList();
    QAbstractItemModel *list();

Q_SIGNALS:
    void searchChanged();
    void listChanged();

protected:
    // Makes the list again for the same text: what the list leaves out has changed.
    void remake();

private:
    MakeList m_makeList;
    QString m_search;
    WatchedListModel *m_list = nullptr;
};
