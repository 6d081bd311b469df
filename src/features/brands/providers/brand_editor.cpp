/*
 * Runs the brand writes a QML screen asks for as coroutines. save() and deleteBrand() start a task
 * without waiting for it, so the tasks take their arguments by value and do not depend on the
 * caller's references. The repository pointer must be set before either runs: by the constructor
 * that takes one, or by begin() from the scope.
 */
#include "features/brands/providers/brand_editor.h"

#include "core/providers/app_scope.h"
#include "features/brands/brands_module.h"
#include "features/brands/data/brand_repository.h"
#include "shared/widgets/confirm_dialog.h"

#include <QLoggingCategory>
#include <QQuickItem>

Q_LOGGING_CATEGORY(lcBrandEditor, "ledrova.brands.editor")

BrandEditor::BrandEditor(QObject *parent) : FormController(parent) { }

BrandEditor::BrandEditor(BrandRepository &brands, QObject *parent) : FormController(parent), m_brands(&brands) { }

void BrandEditor::begin()
{
    m_brands = &scope().module<BrandsModule>().repository();
}

bool BrandEditor::isNameMissing(const QString &name)
{
    return name.trimmed().isEmpty();
}

void BrandEditor::save(const QString &brandId, const QString &name, const QString &nameAr)
{
    saveTask(brandId, name, nameAr);
}

QCoro::Task<> BrandEditor::saveTask(QString brandId, QString name, QString nameAr)
{
    // A second save while one runs, or a name such as "  ", ends here with nothing written.
    if (saving() || isNameMissing(name))
        co_return;
    BrandRepository &brands = *m_brands;
    std::optional<QString> arabic = trimmedOrNone(nameAr);
    if (brandId.isEmpty())
        co_await runSave(brands.create(name.trimmed(), std::move(arabic)));
    else
        co_await runSave(brands.update(brandId, name.trimmed(), std::move(arabic)));
}

void BrandEditor::deleteBrand(QQuickItem *context, const QString &brandId)
{
    deleteTask(context, brandId);
}

QCoro::Task<> BrandEditor::deleteTask(QPointer<QQuickItem> context, QString brandId)
{
    if (!context)
        co_return;
    // The editor may be destroyed while the question is open; the guard is tested before m_brands
    // is read and again before the signal.
    const QPointer<BrandEditor> self(this);
    QCoro::Task<bool> asking =
        ConfirmDialog::ask(context, tr("Delete"), tr("Are you sure you want to delete this brand?"), {}, true);
    if (!co_await std::move(asking) || !self)
        co_return;
    try {
        QCoro::Task<> deleting = m_brands->deleteBrand(brandId);
        co_await std::move(deleting);
    } catch (const std::exception &error) {
        // Shown nowhere; a failure here must not end the application.
        qCWarning(lcBrandEditor, "BrandEditor: the delete failed: %s", error.what());
        co_return;
    }
    if (self)
        Q_EMIT deleted();
}
