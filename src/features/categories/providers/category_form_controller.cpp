/*
 * Moves a category between the store and the form. The repository and the parent choices must be
 * in place first, from begin() or from the constructor that is given them. Setting an id then
 * starts load(), which fills the fields and allows saving, while a new category can be saved
 * without it. saveTask() checks the input and creates or updates, depending on whether load() has
 * kept an id.
 */
#include "features/categories/providers/category_form_controller.h"

#include "core/providers/app_scope.h"
#include "core/utils/number_check.h"
#include "features/categories/categories_module.h"
#include "features/categories/data/category_repository.h"
#include "features/categories/providers/category_parent_choices.h"

#include <QPointer>

// Made by QML: set up once QML begins it.
CategoryFormController::CategoryFormController(QObject *parent) : FormController(parent) { }

CategoryFormController::CategoryFormController(AppScope &scope, QObject *parent) : FormController(parent, &scope)
{
    // Inside a constructor this virtual call reaches this class's begin(), not an override further
    // down.
    begin();
}

CategoryFormController::CategoryFormController(AppDatabase &database, CategoryRepository &categories,
                                               SearchedList &search, QObject *parent) :
    FormController(parent),
    m_categories(&categories),
    m_parentChoices(new CategoryParentChoices(database, categories, search, this))
{
}

void CategoryFormController::begin()
{
    CategoriesModule &module = scope().module<CategoriesModule>();
    m_categories = &module.repository();
    m_parentChoices = module.makeParentChoices(this);
}

CategoryFormController::~CategoryFormController() = default;

void CategoryFormController::setCategoryId(const QString &id)
{
    // The form reads its category once.
    if (id == m_categoryId || !m_categoryId.isEmpty())
        return;
    m_categoryId = id;
    // Told before the read starts, so the choices leave out the category and its descendants
    // without waiting for it.
    m_parentChoices->setEditedId(id);
    Q_EMIT categoryIdChanged();
    // editing() has just turned true, so canSave now depends on the category having been read.
    Q_EMIT canSaveChanged();
    load(id);
}

void CategoryFormController::setParentId(const QString &id)
{
    if (id == m_parentId)
        return;
    m_parentId = id;
    Q_EMIT parentIdChanged();
}

bool CategoryFormController::isNameMissing(const QString &name)
{
    return name.trimmed().isEmpty();
}

QCoro::Task<> CategoryFormController::load(QString id)
{
    const QPointer<CategoryFormController> self(this);
    const std::optional<Category> category = co_await readRecord(m_categories->getById(id), tr("Category not found"));
    // On this way out m_existingId stays empty and the form is not marked loaded, so an edit
    // cannot be saved as a new category.
    if (!self || !category)
        co_return;
    m_existingId = category->id;
    follow(m_categories->presence(category->id));
    // The fields are filled before setLoaded(), since name, nameAr and sortOrder have no signal
    // but loadedChanged.
    m_name = category->name;
    m_nameAr = category->nameAr.value_or(QString());
    m_sortOrder = QString::number(category->sortOrder);
    setParentId(category->parentId.value_or(QString()));
    setLoaded(true);
    Q_EMIT canSaveChanged();
}

void CategoryFormController::save(const QString &name, const QString &nameAr, const QString &sortOrder)
{
    saveTask(name, nameAr, sortOrder);
}

QCoro::Task<> CategoryFormController::saveTask(QString name, QString nameAr, QString sortOrder)
{
    if (saving() || !canSave() || isNameMissing(name) || NumberCheck::wholeNumber(sortOrder) != NumberCheck::NoProblem)
        co_return;
    CategoryInput input{.name = name.trimmed()};
    input.nameAr = trimmedOrNone(nameAr);
    // No chosen parent leaves the field unset, which makes a root.
    if (!m_parentId.isEmpty())
        input.parentId = m_parentId;
    // Checked above: empty (0), or a whole number within the limits, in any digits.
    input.sortOrder = NumberCheck::wholeOf(sortOrder).value_or(0);
    CategoryRepository &categories = *m_categories;
    if (m_existingId.isEmpty())
        co_await runSave(categories.create(std::move(input)));
    else
        co_await runSave(categories.update(m_existingId, std::move(input)));
}
