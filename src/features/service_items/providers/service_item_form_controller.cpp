/*
 * Runs the form that creates, edits and deletes a service item. begin() fetches the repository, a
 * first non-empty item id starts the load, and saves and deletes go through the base class's
 * runSave. An empty item id means a new item throughout, so it selects create over update and
 * blocks deletion. The form can be destroyed while a task waits, so tasks that touch members after
 * waiting hold a QPointer to it and test that first.
 */
#include "features/service_items/providers/service_item_form_controller.h"

#include "core/providers/app_scope.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/service_items/data/service_item_repository.h"
#include "features/service_items/service_items_module.h"
#include "shared/widgets/confirm_dialog.h"

#include <QQuickItem>

ServiceItemFormController::ServiceItemFormController(QObject *parent) : FormController(parent) { }

ServiceItemFormController::ServiceItemFormController(ServiceItemRepository &items, QObject *parent) :
    FormController(parent),
    m_items(&items)
{
}

void ServiceItemFormController::begin()
{
    // This must come before an item id is set or a save is made, as both use m_items without
    // testing it.
    m_items = &scope().module<ServiceItemsModule>().repository();
}

void ServiceItemFormController::setItemId(const QString &id)
{
    // The form reads its item once.
    if (id == m_itemId || !m_itemId.isEmpty())
        return;
    // Set before the load starts, so a second id is turned away even while the first read is still
    // waiting.
    m_itemId = id;
    Q_EMIT itemIdChanged();
    load(id);
}

QCoro::Task<> ServiceItemFormController::load(QString id)
{
    // Taken before the wait, since the form may be closed during the read and its members must not
    // be touched afterwards.
    const QPointer<ServiceItemFormController> self(this);
    const std::optional<Product> item = co_await readRecord(m_items->getById(id), tr("Service item not found"));
    // Not found: the form stays hidden, so nothing can be saved; failed() told the user why.
    if (!self || !item)
        co_return;
    m_name = item->name;
    m_nameAr = item->nameAr.value_or(QString());
    m_code = item->code.value_or(QString());
    m_price = plainNumberText(item->sellingPrice);
    m_tax = plainNumberText(item->tax);
    m_discount = plainNumberText(item->discount);
    setLoaded(true);
}

bool ServiceItemFormController::isTextMissing(const QString &text)
{
    return text.trimmed().isEmpty();
}

bool ServiceItemFormController::isPriceInvalid(const QString &price)
{
    // The empty test is needed on its own: NumberCheck::amount lets an empty text through, which
    // suits the optional discount but not the price.
    return isTextMissing(price) || NumberCheck::amount(price) != NumberCheck::NoProblem;
}

void ServiceItemFormController::save(const QString &name, const QString &nameAr, const QString &code,
                                     const QString &price, const QString &tax, const QString &discount,
                                     const QString &description)
{
    saveTask(name, nameAr, code, price, tax, discount, description);
}

QCoro::Task<> ServiceItemFormController::saveTask(QString name, QString nameAr, QString code, QString price,
                                                  QString tax, QString discount, QString description)
{
    // The checks are made again here, so a call that skips the form's own messages still cannot
    // store bad values.
    if (saving() || isTextMissing(name) || isTextMissing(code) || isPriceInvalid(price)
        || NumberCheck::percent(tax) != NumberCheck::NoProblem
        || NumberCheck::amount(discount) != NumberCheck::NoProblem)
        co_return;
    // The price can be dereferenced because the check above turned away empty and unreadable
    // texts. Tax and discount may be empty, hence the fallback: a price of "12.5" with an empty
    // tax gives 12.5 and 0.
    ServiceItemInput input{.name = name.trimmed(),
                           .nameAr = trimmedOrNone(nameAr),
                           .code = code.trimmed(),
                           .sellingPrice = *parseNumber(price),
                           .tax = parseNumber(tax).value_or(0),
                           .discount = parseNumber(discount).value_or(0),
                           .description = trimmedOrNone(description)};
    ServiceItemRepository &items = *m_items;
    if (m_itemId.isEmpty())
        co_await runSave(items.create(std::move(input)));
    else
        co_await runSave(items.update(m_itemId, std::move(input)));
}

void ServiceItemFormController::deleteItem(QQuickItem *context)
{
    deleteTask(context);
}

QCoro::Task<> ServiceItemFormController::deleteTask(QPointer<QQuickItem> context)
{
    if (!context || m_itemId.isEmpty() || saving())
        co_return;
    const QPointer<ServiceItemFormController> self(this);
    QCoro::Task<bool> asking =
        ConfirmDialog::ask(context, tr("Delete"), tr("Are you sure you want to delete this service item?"), {}, true);
    // The answer is awaited before `self` is tested, because the form may disappear while the
    // dialog is open.
    if (!co_await std::move(asking) || !self)
        co_return;
    co_await deleteConfirmed();
}

QCoro::Task<> ServiceItemFormController::deleteConfirmed()
{
    // Tested again because a save may have started while the dialog was open, and because this
    // method can be called without the dialog.
    if (m_itemId.isEmpty() || saving())
        co_return;
    const QPointer<ServiceItemFormController> self(this);
    // On success the screen closes; the flag stays so nothing more is sent meanwhile.
    const bool done = co_await runSave(m_items->deleteServiceItem(m_itemId), OnSuccess::StayBusy);
    if (self && done)
        Q_EMIT self->deleted();
}
