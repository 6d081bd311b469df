/*
 * Decides which columns a product grid shows and what their headers say. A choice starts from the
 * columns' default flags; load() replaces it with the stored keys and save() writes it back. Edits
 * go through a separate working list: beginChoice() fills it from the visible keys, toggle()
 * changes it, and commitChoice() puts it back behind the required keys. shown() restores the
 * grid's order, since the visible list keeps the order of ticking.
 */
#include "features/products/providers/product_grid_columns.h"

#include "core/storage/preferences.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <optional>

namespace {

struct ColumnLabel
{
    const char *key;
    const char *label;
};

// QT_TRANSLATE_NOOP only marks the texts for extraction; gridColumnLabel() translates them at
// lookup and must name the same context, or no translation is found.
constexpr ColumnLabel labels[] = {
    {"name", QT_TRANSLATE_NOOP("ProductGridColumns", "Product Name")},
    {"nameAr", QT_TRANSLATE_NOOP("ProductGridColumns", "Product Name (Arabic)")},
    {"code", QT_TRANSLATE_NOOP("ProductGridColumns", "Product Code / Barcode")},
    {"sellingPrice", QT_TRANSLATE_NOOP("ProductGridColumns", "Selling Price")},
    {"purchasePrice", QT_TRANSLATE_NOOP("ProductGridColumns", "Purchase Price")},
    {"quantity", QT_TRANSLATE_NOOP("ProductGridColumns", "Quantity")},
    {"category", QT_TRANSLATE_NOOP("ProductGridColumns", "Category")},
    {"brand", QT_TRANSLATE_NOOP("ProductGridColumns", "Brand")},
    {"unit", QT_TRANSLATE_NOOP("ProductGridColumns", "Unit")},
    {"tax", QT_TRANSLATE_NOOP("ProductGridColumns", "Tax Rate (%)")},
    {"discount", QT_TRANSLATE_NOOP("ProductGridColumns", "Discount Amount")},
    {"expiryDate", QT_TRANSLATE_NOOP("ProductGridColumns", "Expiry Date")},
};

// The stored list of keys; none when absent or not a JSON list of texts.
std::optional<QStringList> storedKeys(const std::optional<QString> &stored)
{
    if (!stored)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(stored->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList keys;
    for (const QJsonValue &value : document.array()) {
        // One entry that is not a text voids the whole list: ["code", 3] reads as no stored
        // choice, and load() then leaves the visible keys alone.
        if (!value.isString())
            return std::nullopt;
        keys.append(value.toString());
    }
    return keys;
}
} // namespace

QString gridColumnLabel(const QString &key)
{
    for (const ColumnLabel &entry : labels) {
        if (key == QLatin1String(entry.key))
            return QCoreApplication::translate("ProductGridColumns", entry.label);
    }
    return {};
}

GridColumnChoice::GridColumnChoice(QList<GridColumn> columns, QString preferenceKey) :
    m_columns(std::move(columns)),
    m_preferenceKey(std::move(preferenceKey))
{
    // Read from the member: the `columns` parameter has been moved from by now.
    for (const GridColumn &column : m_columns) {
        if (column.shownByDefault)
            m_visible.append(column.key);
    }
}

QStringList GridColumnChoice::requiredKeys() const
{
    QStringList keys;
    for (const GridColumn &column : m_columns) {
        if (column.required)
            keys.append(column.key);
    }
    return keys;
}

void GridColumnChoice::load(const Preferences &preferences)
{
    const std::optional<QStringList> stored = storedKeys(preferences.optionalText(m_preferenceKey));
    if (!stored)
        return;
    // The required keys come first because save() leaves them out. With "name" required, a stored
    // ["code","code","tax"] gives name, code, tax; a stored [] is a valid choice and leaves name
    // alone.
    m_visible = requiredKeys();
    for (const QString &key : *stored) {
        if (!m_visible.contains(key))
            m_visible.append(key);
    }
}

void GridColumnChoice::save(Preferences &preferences) const
{
    const QStringList required = requiredKeys();
    QJsonArray keys;
    for (const QString &key : m_visible) {
        if (!required.contains(key))
            keys.append(key);
    }
    preferences.setText(m_preferenceKey, QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact)));
}

QList<GridColumn> GridColumnChoice::shown() const
{
    QList<GridColumn> shown;
    for (const GridColumn &column : m_columns) {
        if (m_visible.contains(column.key))
            shown.append(column);
    }
    return shown;
}

void GridColumnChoice::beginChoice()
{
    const QStringList required = requiredKeys();
    m_working.clear();
    for (const QString &key : m_visible) {
        if (!required.contains(key))
            m_working.append(key);
    }
}

void GridColumnChoice::toggle(const QString &key)
{
    // removeOne() is false when the key was not ticked, and only then is it added, at the end.
    if (!m_working.removeOne(key))
        m_working.append(key);
}

bool GridColumnChoice::commitChoice()
{
    const QStringList before = m_visible;
    m_visible = requiredKeys() + m_working;
    return m_visible != before;
}
