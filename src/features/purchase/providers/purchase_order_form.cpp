/*
 * Holds a purchase order while it is being entered or edited, and saves it. An empty order id
 * means a new order; setting one loads the stored order into the same fields. The lines live in a
 * separate items list, whose changes are passed on as linesChanged, while the names shown beside
 * them are kept here by product id. Scans arrive from a scanner device or from the scanner page
 * and meet in applyScannedCode(), which only reports the product found; a line is added through
 * addLine().
 */
#include "features/purchase/providers/purchase_order_form.h"

#include "core/db/database.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/router/router.h"
#include "core/utils/formatters.h"
#include "core/utils/local_days.h"
#include "features/products/data/product_code_lookup.h"
#include "features/products/products_module.h"
#include "features/purchase/data/purchase_order_validation_exception.h"
#include "features/purchase/providers/po_items_list.h"
#include "features/purchase/providers/po_line_draft.h"
#include "features/purchase/providers/purchase_facts.h"
#include "features/purchase/purchase_module.h"
#include "features/scanner/providers/scan_mode.h"
#include "shared/documents/document_detail.h"
#include "shared/documents/record_names.h"
#include "shared/widgets/text_controller.h"

PurchaseOrderForm::PurchaseOrderForm(QObject *parent) :
    FormController(parent),
    m_date(QDateTime::currentDateTime()),
    m_notes(new TextController(this)),
    m_items(new PoItemsList(this))
{
    connect(m_items, &PoItemsList::itemsChanged, this, &PurchaseOrderForm::linesChanged);
}

void PurchaseOrderForm::begin()
{
    // A scanner's code finds a line's product as the scanner page's does.
    scope().module<ProductsModule>().takeScans(this, [this](const QString &code) { applyScannedCode(code); });
}

PurchaseOrderRepository &PurchaseOrderForm::repository() const
{
    return scope().module<PurchaseModule>().purchaseOrders();
}

PurchaseOrderForm::~PurchaseOrderForm() = default;

// An empty id is announced but loads nothing and leaves the entered fields alone. The id also
// decides in saveTask() between creating and updating.
void PurchaseOrderForm::setOrderId(const QString &id)
{
    if (id == m_orderId)
        return;
    m_orderId = id;
    Q_EMIT orderIdChanged();
    if (!id.isEmpty())
        load(id);
}

QString PurchaseOrderForm::dateText() const
{
    return Formatters::date(m_date);
}

QString PurchaseOrderForm::expectedText() const
{
    return m_expectedDate ? Formatters::date(*m_expectedDate) : QString();
}

QDateTime PurchaseOrderForm::expectedStart() const
{
    // Without an expected date this proposes a week after the order date: an order of 1 March
    // starts at 8 March. It is a suggestion only, and save() still passes no expected date.
    return m_expectedDate.value_or(m_date.addDays(7));
}

QDateTime PurchaseOrderForm::firstDate()
{
    return localdays::start(QDate(2020, 1, 1));
}

QDateTime PurchaseOrderForm::lastDate()
{
    return localdays::start(QDate(2030, 1, 1));
}

QVariantList PurchaseOrderForm::lines() const
{
    QVariantList shown;
    for (const PurchaseOrderItemInput &item : m_items->items()) {
        // Falls back to the product's id when no name is stored for it.
        shown.append(QVariantMap{{QStringLiteral("productName"), m_productNames.value(item.productId, item.productId)},
                                 {QStringLiteral("unitName"), item.unitName.value_or(QString())},
                                 {QStringLiteral("quantityText"), PurchaseFacts::quantityText(item.quantity)},
                                 {QStringLiteral("priceText"), Formatters::amount(item.unitPrice)},
                                 {QStringLiteral("taxText"), Formatters::amount(item.tax)},
                                 {QStringLiteral("discountText"), Formatters::amount(item.discount)},
                                 {QStringLiteral("totalText"), Formatters::amount(item.total())}});
    }
    return shown;
}

int PurchaseOrderForm::lineCount() const
{
    return m_items->count();
}

QString PurchaseOrderForm::totalText() const
{
    return Formatters::amount(m_items->totalAmount());
}

void PurchaseOrderForm::setSupplier(const QString &id, const QString &name)
{
    m_supplierId = id;
    m_supplierName = name;
    Q_EMIT supplierChanged();
}

void PurchaseOrderForm::pickDate(const QDate &day)
{
    if (!day.isValid())
        return;
    // A picked day becomes its local start, replacing the time of day the form began with.
    // datesChanged also has to reach readers of expectedStart(), which is counted from this date.
    m_date = localdays::start(day);
    Q_EMIT datesChanged();
}

void PurchaseOrderForm::pickExpectedDate(const QDate &day)
{
    if (!day.isValid())
        return;
    m_expectedDate = localdays::start(day);
    Q_EMIT datesChanged();
}

bool PurchaseOrderForm::addLine(PoLineDraft *draft)
{
    // check() runs first and a failing draft adds nothing. The false result lets the caller tell a
    // refused draft from an added one.
    if (!draft || !draft->check())
        return false;
    const std::optional<PurchaseOrderItemInput> line = draft->line();
    if (!line)
        return false;
    // The name goes in before the item, because the list's change makes readers ask for lines()
    // again, and they should find the name there already.
    m_productNames.insert(line->productId, draft->productName());
    m_items->addItem(*line);
    return true;
}

void PurchaseOrderForm::removeLine(int index)
{
    m_items->removeItem(index);
}

void PurchaseOrderForm::save()
{
    saveTask();
}

QCoro::Task<> PurchaseOrderForm::saveTask()
{
    // A second save while one is running is dropped without a message.
    if (saving())
        co_return;
    // The supplier is checked before the items, and the first gap ends the attempt, so one message
    // is told at a time.
    if (m_supplierId.isEmpty()) {
        Q_EMIT told(tr("Select Supplier"), DocumentDetail::Error);
        co_return;
    }
    if (m_items->count() == 0) {
        Q_EMIT told(tr("Add Item"), DocumentDetail::Error);
        co_return;
    }
    // The notes as typed, spaces and all; empty notes are none, except where the user emptied
    // a draft's stored notes: the empty text clears them (none would keep them).
    std::optional<QString> notes;
    if (!m_notes->text().isEmpty() || m_hadNotes)
        notes = m_notes->text();
    const std::optional<QDateTime> expected = m_expectedDate;
    // The same values go out either way; an update also names the order it replaces.
    if (m_orderId.isEmpty()) {
        co_await runSave(repository().create(m_supplierId, m_date, expected, notes, m_items->items()));
    } else {
        co_await runSave(repository().update(m_orderId, m_supplierId, m_date, expected, notes, m_items->items()));
    }
}

QString PurchaseOrderForm::failureText(const std::exception &error) const
{
    // A refusal by the order rules shows its own message, while other failures get the "Error: "
    // prefix in front of the base's text.
    if (const auto *refusal = dynamic_cast<const PurchaseOrderValidationException *>(&error))
        return refusal->message();
    return tr("Error") + QStringLiteral(": ") + FormController::failureText(error);
}

void PurchaseOrderForm::scan()
{
    scanTask();
}

QCoro::Task<> PurchaseOrderForm::scanTask()
{
    const QPointer<PurchaseOrderForm> self(this);
    auto scanning = scope().router().pushNamedForResult(QStringLiteral("scanner"), {},
                                                        {{QStringLiteral("mode"), scanModeName(ScanMode::stockTake)}});
    const QVariant code = co_await std::move(scanning);
    // A scanner page closed without a code returns an invalid or null value, which ends the scan
    // silently.
    if (self && code.isValid() && !code.isNull())
        co_await self->applyScannedCode(code.toString());
}

// The code is taken by value, since the coroutine still needs its parameters after the caller's
// string may be gone.
QCoro::Task<> PurchaseOrderForm::applyScannedCode(QString code)
{
    const QPointer<PurchaseOrderForm> self(this);
    auto finding = scope().module<ProductsModule>().codeLookup().scanned(code);
    const ScannedCode scanned = co_await std::move(finding);
    if (!self)
        co_return;
    // The outcomes are tried in this order and at most one signal goes out. A product without a
    // scanned quantity is sent with an empty quantity text, so the receiver can tell "none given"
    // from a number.
    if (scanned.product)
        Q_EMIT self->productScanned(scanned.product->id,
                                    scanned.quantity ? Formatters::count(*scanned.quantity) : QString());
    else if (scanned.unknown)
        Q_EMIT self->told(tr("Product not found"), DocumentDetail::Error);
    else if (!scanned.message.isEmpty())
        Q_EMIT self->told(scanned.message, DocumentDetail::Error);
}

// Reads the order first and then the names its ids need, all into locals. The fields are touched
// only after the last read, so a failure in between leaves the form as it was.
QCoro::Task<> PurchaseOrderForm::load(QString id)
{
    const QPointer<PurchaseOrderForm> self(this);
    // Kept from before the reads: the form may be gone meanwhile.
    AppScope &scope = this->scope();
    AppDatabase &database = scope.appDatabase();
    std::optional<PurchaseOrderWithItems> order;
    QHash<QString, QString> suppliers;
    QHash<QString, QString> products;
    QHash<QString, QString> units;
    try {
        order = co_await repository().getWithItems(id);
        if (!order)
            co_return;
        QStringList productIds;
        QStringList unitIds;
        for (const PurchaseOrderItem &item : order->items) {
            productIds.append(item.productId);
            // A line may have no unit; such lines ask for no unit name.
            if (item.unitId)
                unitIds.append(*item.unitId);
        }
        const bool rightToLeft = scope.locale().isRtl();
        suppliers = co_await recordnames::read(database, "contacts", {order->order.supplierId}, rightToLeft);
        products = co_await recordnames::read(database, "products", productIds, rightToLeft);
        units = co_await recordnames::read(database, "units", unitIds, rightToLeft);
    } catch (const std::exception &error) {
        // The error may arrive after the form is gone, so the pointer is tested before anything is
        // reported.
        if (self)
            fail(self->failureText(error));
        co_return;
    }
    // Setting another id during the reads starts a second load. If A is followed by B, the late
    // answer for A no longer matches and is dropped.
    if (!self || self->m_orderId != id)
        co_return;
    m_supplierId = order->order.supplierId;
    // Empty when no name was found, whereas lines() falls back to the id for products.
    m_supplierName = suppliers.value(m_supplierId);
    m_date = order->order.date;
    m_expectedDate = order->order.expectedDate;
    m_notes->setText(order->order.notes.value_or(QString()));
    // Remembered for saveTask(), which must tell notes the user has emptied from notes that were
    // never there.
    m_hadNotes = !m_notes->text().isEmpty();
    m_productNames = std::move(products);
    QList<PurchaseOrderItemInput> lines;
    for (const PurchaseOrderItem &item : order->items) {
        // The conversion factor comes from the stored item, not from the unit read just now, so
        // opening an order does not alter it. A unit whose name was not found keeps its id and
        // simply has no name.
        lines.append({.productId = item.productId,
                      .quantity = item.quantity,
                      .unitPrice = item.unitPrice,
                      .tax = item.tax,
                      .discount = item.discount,
                      .unitId = item.unitId,
                      .unitName = item.unitId && units.contains(*item.unitId)
                          ? std::optional<QString>(units.value(*item.unitId))
                          : std::nullopt,
                      .conversionFactor = item.conversionFactor});
    }
    Q_EMIT supplierChanged();
    Q_EMIT datesChanged();
    // Comes after the product names are in place, so that the lines shown on the list's change
    // carry names. The form counts as loaded only once everything is filled.
    m_items->setItems(std::move(lines));
    setLoaded(true);
}
