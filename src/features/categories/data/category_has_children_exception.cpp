/*
 * Hands AppError the refusal's text in English and Arabic, with the remedy: delete the
 * subcategories first.
 */
#include "features/categories/data/category_has_children_exception.h"

CategoryHasChildrenException::CategoryHasChildrenException() :
    AppError(QStringLiteral("Cannot delete a category that has subcategories. Please delete the subcategories first."),
             QStringLiteral("لا يمكن حذف تصنيف يحتوي على تصنيفات فرعية. يرجى حذف التصنيفات الفرعية أولاً."))
{
}
