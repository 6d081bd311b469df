#pragma once

#include "core/providers/form_controller.h"
#include "features/categories/providers/category_parent_choices.h"

#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class CategoryRepository;
class SearchedList;

// The category form's state: the category being edited (read once), its parent choices and
// the save. An edit saves only once its category has been read: before, or when the read
// fails or finds nothing (which `failed` reports), the save does nothing, so it never
// creates a copy.
class CategoryFormController : public FormController
{
    Q_OBJECT
    QML_ELEMENT
    // The local id of the category to edit, "" for a new one.
    Q_PROPERTY(QString categoryId READ categoryId WRITE setCategoryId NOTIFY categoryIdChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY categoryIdChanged)
    // The stored values, once read: set together, then `loaded` changes.
    Q_PROPERTY(QString name READ name NOTIFY loadedChanged)
    Q_PROPERTY(QString nameAr READ nameAr NOTIFY loadedChanged)
    Q_PROPERTY(QString sortOrder READ sortOrder NOTIFY loadedChanged)
    Q_PROPERTY(QString parentId READ parentId WRITE setParentId NOTIFY parentIdChanged)
    // A new category, or an edit whose category has been read.
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)
    Q_PROPERTY(CategoryParentChoices *parentChoices READ parentChoices CONSTANT)

public:
    explicit CategoryFormController(QObject *parent = nullptr);
    // Given its container (the failures' language is the container's).
    CategoryFormController(AppScope &scope, QObject *parent);
    // Reads and writes through `categories`, offering as parents those of `database` that
    // `search` narrows (failures in English).
    CategoryFormController(AppDatabase &database, CategoryRepository &categories, SearchedList &search,
                           QObject *parent);
    ~CategoryFormController() override;

    const QString &categoryId() const { return m_categoryId; }
    void setCategoryId(const QString &id);
    bool editing() const { return !m_categoryId.isEmpty(); }
    const QString &name() const { return m_name; }
    const QString &nameAr() const { return m_nameAr; }
    const QString &sortOrder() const { return m_sortOrder; }
    const QString &parentId() const { return m_parentId; }
    // "" for a root.
    void setParentId(const QString &id);
    bool canSave() const { return !editing() || loaded(); }
    CategoryParentChoices *parentChoices() const { return m_parentChoices; }

    // Whether the name is missing once trimmed.
    Q_INVOKABLE static bool isNameMissing(const QString &name);
    // Creates or updates with the trimmed texts (an empty Arabic name as none; a sort order
    // that is not a whole number as 0) and the chosen parent; does nothing while a save runs
    // or while it cannot save.
    Q_INVOKABLE void save(const QString &name, const QString &nameAr, const QString &sortOrder);
    QCoro::Task<> saveTask(QString name, QString nameAr, QString sortOrder);

Q_SIGNALS:
    void categoryIdChanged();
    void parentIdChanged();
    void canSaveChanged();

private:
    void begin() override;
    QCoro::Task<> load(QString id);

    CategoryRepository *m_categories = nullptr;
    CategoryParentChoices *m_parentChoices = nullptr;
    QString m_categoryId;
    // Set once the stored category has been read: its update replaces the create.
    QString m_existingId;
    QString m_name;
    QString m_nameAr;
    QString m_sortOrder = QStringLiteral("0");
    QString m_parentId;
};
