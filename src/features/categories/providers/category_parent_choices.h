#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AppDatabase;
class CategoryRepository;
class SearchedList;
namespace db {
template <typename T> class Watch;
}
struct Category;

// The parents a category form offers: the active categories matching the shared category
// search, less the edited category and its descendants (choosing one would close a loop of
// parents, cutting that branch off the tree). Follows every change of the table and of the
// search text.
class CategoryParentChoices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the categories feature for a form")
    // The local id of the category being edited, "" for a new one.
    Q_PROPERTY(QString editedId READ editedId WRITE setEditedId NOTIFY editedIdChanged)
    // Maps with "id", "name" and "nameAr" (null when none), in sibling order.
    Q_PROPERTY(QVariantList choices READ choices NOTIFY choicesChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY choicesChanged)

public:
    CategoryParentChoices(AppDatabase &database, CategoryRepository &repository, SearchedList &search,
                          QObject *parent = nullptr);
    ~CategoryParentChoices() override;

    const QString &editedId() const { return m_editedId; }
    void setEditedId(const QString &id);
    const QVariantList &choices() const { return m_choices; }
    bool isLoaded() const { return m_loaded; }

Q_SIGNALS:
    void editedIdChanged();
    void choicesChanged();

private:
    void rewatch();
    void apply(const QList<Category> &categories);

    AppDatabase &m_database;
    CategoryRepository &m_repository;
    SearchedList &m_search;
    QString m_editedId;
    std::unique_ptr<db::Watch<QList<Category>>> m_watch;
    QVariantList m_choices;
    bool m_loaded = false;
};
