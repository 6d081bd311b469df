/*
 * Adds to the general document detail what a purchase order needs: names for stored ids, formatted
 * texts, status buttons and the way to the invoice screen. A changed document triggers
 * readNames(), which fetches the names, stores them and announces the document as changed once
 * more, so that the views are built again with names instead of ids. m_namesOf remembers which ids
 * were asked for last and is what ends that circle.
 */
#include "features/purchase/providers/purchase_order_detail.h"

#include "core/db/database.h"
#include "core/documents/document_kind.h"
#include "core/documents/document_kinds.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/router/route_table.h"
#include "core/router/router.h"
#include "core/utils/formatters.h"
#include "features/purchase/data/purchase_order_kind.h"
#include "features/purchase/data/purchase_order_validation_exception.h"
#include "features/purchase/providers/purchase_facts.h"
#include "shared/documents/record_names.h"

namespace {

QString key(const char *member)
{
    return QString::fromLatin1(member);
}

QVariantMap button(const QString &action, const QString &label, const char *icon, const char *style,
                   bool enabled = true)
{
    return {{key("action"), action},
            {key("label"), label},
            {key("icon"), key(icon)},
            {key("style"), key(style)},
            {key("enabled"), enabled}};
}

} // namespace

PurchaseOrderDetail::PurchaseOrderDetail(QObject *parent) : DocumentDetail(parent)
{
    setKindName(purchaseorders::kindName);
    // readNames() emits this same signal when it finishes. The second round finds its ids
    // unchanged and returns, so the connection does not loop.
    connect(this, &DocumentDetail::documentChanged, this, [this] { readNames(); });
}

void PurchaseOrderDetail::begin()
{
    // The names are read in the screen's language: again when it changes.
    connect(&scope().locale(), &LocaleNotifier::activeLanguageChanged, this, [this] {
        // The ids are the same in the new language, so without clearing them readNames() would
        // return early and leave the old names standing.
        m_namesOf.clear();
        readNames();
    });
}

void PurchaseOrderDetail::openInvoice()
{
    invoice();
}

QCoro::Task<> PurchaseOrderDetail::invoice()
{
    // The order may be left while the invoice screen is open, so the pointer is tested before the
    // reload.
    const QPointer<PurchaseOrderDetail> self(this);
    auto invoicing =
        scope().router().pushNamedForResult(QStringLiteral("purchase-invoice"), {{key("id"), documentId()}});
    co_await std::move(invoicing);
    // Reloads whatever the invoice screen returned, because a booking there can change the status
    // and with it the buttons.
    if (self)
        self->reload();
}

QVariantList PurchaseOrderDetail::buttons() const
{
    const QString status = document().value(key("status")).toString();
    const std::shared_ptr<const DocumentKind> &kind = documentKind();
    // No buttons unless the document was found, its kind is known and actsNow() agrees. The test
    // also has to come before labelOf, which dereferences the kind.
    if (!found() || !kind || !actsNow())
        return {};
    const auto labelOf = [&](const QString &action) {
        const DocumentTransition *step = kind->transition(status, action);
        // The label comes from the kind's transition for this status, in the active language. If
        // the kind has no such step the button keeps its place with an empty label.
        return step ? step->label.active(scope().locale()) : QString();
    };
    if (status == purchaseorders::draft) {
        return {button(purchaseorders::approveAction, labelOf(purchaseorders::approveAction), "checkCircle", "approve"),
                button(QStringLiteral("edit"), tr("Edit"), "edit", "outlined"),
                button(purchaseorders::deleteAction, labelOf(purchaseorders::deleteAction), "delete", "danger")};
    }
    const QVariantMap invoice = button(QStringLiteral("invoice"), tr("Create Invoice"), "receipt", "primary");
    if (status == purchaseorders::approved) {
        return {invoice,
                button(purchaseorders::receiveAction, labelOf(purchaseorders::receiveAction), "inventory", "outlined"),
                button(purchaseorders::cancelAction, labelOf(purchaseorders::cancelAction), "cancel", "danger")};
    }
    // Received without an invoice: it is invoiced as it stands.
    if (status == purchaseorders::received
        && purchaseorders::invoiceable(status, document().value(key("invoiceStatus")).toString()))
        return {invoice};
    return {};
}

QVariantMap PurchaseOrderDetail::headerView(const QVariantMap &header) const
{
    QVariantMap shown = header;
    const QString supplierId = header.value(key("supplierId")).toString();
    // The id doubles as the default, so it shows until the name is read and also when no row has
    // one.
    shown.insert(key("supplierName"), m_supplierNames.value(supplierId, supplierId));
    shown.insert(key("dateText"), Formatters::date(header.value(key("date")).toDateTime()));
    const QVariant expected = header.value(key("expectedDate"));
    shown.insert(key("expectedText"), expected.isNull() ? QString() : Formatters::date(expected.toDateTime()));
    shown.insert(key("notesText"), header.value(key("notes")).toString());
    shown.insert(key("totalText"), Formatters::amount(header.value(key("totalAmount")).toDouble()));
    return shown;
}

QVariantMap PurchaseOrderDetail::lineView(const QVariantMap &line) const
{
    QVariantMap shown = line;
    const QString productId = line.value(key("productId")).toString();
    const double quantity = line.value(key("quantity")).toDouble();
    // The line's unit by name (2.0 Box), its price being the unit's.
    const QString quantityText =
        PurchaseFacts::quantityOfUnit(quantity, m_unitNames.value(line.value(key("unitId")).toString()));
    // Unlike a product, a unit without a known name leaves no id behind: the quantity then stands
    // alone, "2.0" instead of "2.0 Box".
    shown.insert(key("productName"), m_productNames.value(productId, productId));
    shown.insert(key("quantityText"), quantityText);
    shown.insert(key("priceLine"),
                 Formatters::amount(line.value(key("unitPrice")).toDouble()) + QStringLiteral(" x ") + quantityText);
    shown.insert(key("totalText"), Formatters::amount(line.value(key("total")).toDouble()));
    return shown;
}

QString PurchaseOrderDetail::failureText(const std::exception &error) const
{
    if (const auto *refusal = dynamic_cast<const PurchaseOrderValidationException *>(&error))
        return refusal->message();
    return tr("Error") + QStringLiteral(": ") + DocumentDetail::failureText(error);
}

QCoro::Task<> PurchaseOrderDetail::readNames()
{
    if (!found())
        co_return;
    const QString supplierId = document().value(key("supplierId")).toString();
    QStringList productIds;
    QStringList unitIds;
    for (const QVariant &line : lines()) {
        productIds.append(line.toMap().value(key("productId")).toString());
        // Lines without a unit add nothing to the list, so no empty id is looked up.
        if (const QString unit = line.toMap().value(key("unitId")).toString(); !unit.isEmpty())
            unitIds.append(unit);
    }
    // A fingerprint of the ids to be named. The control character between them keeps neighbours
    // apart: "a", "bc" and "ab", "c" would otherwise both join to "abc".
    const QString wanted = supplierId + u'\x1f' + productIds.join(u'\x1f') + u'\x1f' + unitIds.join(u'\x1f');
    if (wanted == m_namesOf)
        co_return;
    // Set before the first wait, so that a document change arriving during the reads does not
    // start the same reads again.
    m_namesOf = wanted;
    const QPointer<PurchaseOrderDetail> self(this);
    AppDatabase &database = scope().appDatabase();
    const bool rightToLeft = scope().locale().isRtl();
    QHash<QString, QString> suppliers;
    QHash<QString, QString> products;
    QHash<QString, QString> units;
    try {
        // The results go into locals and reach the members together once the three reads are
        // through, so a failure halfway leaves the shown names as they were.
        suppliers = co_await recordnames::read(database, "contacts", {supplierId}, rightToLeft);
        products = co_await recordnames::read(database, "products", productIds, rightToLeft);
        units = co_await recordnames::read(database, "units", unitIds, rightToLeft);
    } catch (const std::exception &) {
        // The ids stay in place of the names.
        co_return;
    }
    // Drops the result when the screen is gone or when a read for other ids has begun meanwhile,
    // whose names must not be overwritten by this one.
    if (!self || self->m_namesOf != wanted)
        co_return;
    self->m_supplierNames = std::move(suppliers);
    self->m_productNames = std::move(products);
    self->m_unitNames = std::move(units);
    Q_EMIT self->documentChanged();
}
