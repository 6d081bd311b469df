/*
 * Turns stored return headers and lines into what the detail screen shows, and looks up current
 * product names in the background. Each document change or language change starts readNames(),
 * which asks the database only when the set of products differs from the last one asked for. The
 * names found are kept by product id, and a further documentChanged() makes the lines be shown
 * again with them. Until then lineView() falls back on the name stored in the line.
 */
#include "features/returns/providers/return_detail.h"

#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/formatters.h"
#include "core/utils/line_texts.h"
#include "features/returns/data/return_validation_exception.h"
#include "shared/documents/record_names.h"

#include <QPointer>

ReturnDetail::ReturnDetail(QObject *parent) : DocumentDetail(parent)
{
    connect(this, &DocumentDetail::documentChanged, this, [this] { readNames(); });
}

void ReturnDetail::begin()
{
    connect(&scope().locale(), &LocaleNotifier::activeLanguageChanged, this, [this] {
        // The products are the same after a language change, so the key must be emptied or
        // readNames() would take the names as already read.
        m_namesOf.clear();
        readNames();
    });
}

QCoro::Task<> ReturnDetail::readNames()
{
    if (!found())
        co_return;
    QStringList productIds;
    for (const QVariant &line : lines())
        productIds.append(line.toMap().value(QStringLiteral("productId")).toString());
    // The product ids in line order, joined by a control character, form the key of a read. A
    // document without lines gives an empty key, which equals the initial one, so nothing is read.
    const QString wanted = productIds.join(u'\x1f');
    if (wanted == m_namesOf)
        co_return;
    // Set before the wait, so a documentChanged() arriving during the read doesn't start the same
    // read again.
    m_namesOf = wanted;
    const QPointer<ReturnDetail> self(this);
    QHash<QString, QString> products;
    try {
        products = co_await recordnames::read(scope().appDatabase(), "products", productIds, scope().locale().isRtl());
    } catch (const std::exception &) {
        // The stored names stay.
        co_return;
    }
    // The screen may have closed or moved to other products during the wait; the names are then
    // dropped.
    if (!self || self->m_namesOf != wanted)
        co_return;
    self->m_productNames = std::move(products);
    // This signal runs readNames() again through the constructor's connection. The key matches by
    // now, so that call returns at once and the two don't loop.
    Q_EMIT self->documentChanged();
}

QVariantMap ReturnDetail::headerView(const QVariantMap &header) const
{
    QVariantMap shown = header;
    shown.insert(QStringLiteral("returnDateText"),
                 Formatters::date(header.value(QStringLiteral("returnDate")).toDateTime()));
    shown.insert(QStringLiteral("totalText"),
                 Formatters::amount(header.value(QStringLiteral("totalAmount")).toDouble()));
    // An empty method is taken out of the map, so the screen can test for the key alone.
    if (header.value(QStringLiteral("refundMethod")).toString().isEmpty())
        shown.remove(QStringLiteral("refundMethod"));
    return shown;
}

QVariantMap ReturnDetail::lineView(const QVariantMap &line) const
{
    QVariantMap shown = line;
    const QString productId = line.value(QStringLiteral("productId")).toString();
    shown.insert(QStringLiteral("productName"),
                 m_productNames.value(productId, line.value(QStringLiteral("productName")).toString()));
    // "2 Box", not "2.0 Box": quantities as the cart writes them.
    shown.insert(QStringLiteral("quantityText"), linetext::quantity(line.value(QStringLiteral("quantity")).toDouble()));
    shown.insert(QStringLiteral("unitPriceText"),
                 Formatters::amount(line.value(QStringLiteral("unitPrice")).toDouble()));
    shown.insert(QStringLiteral("totalText"), Formatters::amount(line.value(QStringLiteral("total")).toDouble()));
    return shown;
}

QString ReturnDetail::failureText(const std::exception &error) const
{
    // A refusal shows its prefixed text; other errors are worded by the base class.
    if (dynamic_cast<const ReturnValidationException *>(&error))
        return QString::fromUtf8(error.what());
    return DocumentDetail::failureText(error);
}
