#pragma once

#include <memory>

class AppScope;
class CategoryLists;
class CategoryParentChoices;
class CategoryRepository;
class QObject;

// The categories feature's objects in the container, each made at first use.
class CategoriesModule
{
public:
    explicit CategoriesModule(AppScope &scope);
    ~CategoriesModule();

    CategoryRepository &repository();
    // The shared search text with its list, the roots and the children lists.
    CategoryLists &lists();
    // The parent choices of one category form, owned by `owner`; they follow the shared
    // search text.
    CategoryParentChoices *makeParentChoices(QObject *owner);

private:
    AppScope &m_scope;
    std::unique_ptr<CategoryRepository> m_repository;
    std::unique_ptr<CategoryLists> m_lists;
};
