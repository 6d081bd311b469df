#pragma once

#include "core/db/paged_list_model.h"
#include "core/db/tables/products_table.h"
#include "core/providers/qml_scope.h"

#include <QtQml/qqmlregistration.h>

// The product sheet of the create return screens: the active products by name, those whose
// name, code or Arabic name holds the search when there is one, read a page at a time as
// the sheet scrolls and following the products table while it shows, so 100,000 products
// cost one page per search. Roles: productId, name, nameAr ("" for none), subtitle (the code, " - " and the
// flavour's price), stockText (Formatters::count: 86.25 kg shows 86.25) and outOfStock (not above 0).
class ReturnProductPicker : public PagedTableModel<ProductsTable>, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    // The sales flavour shows selling prices, the purchase flavour purchase prices.
    Q_PROPERTY(bool sales READ sales WRITE setSales NOTIFY salesChanged)

public:
    enum Role { ProductIdRole = Qt::UserRole + 1, NameRole, NameArRole, SubtitleRole, StockTextRole, OutOfStockRole };
    static constexpr qint64 pageSize = 50;

    // `scope`: the container it lists from; none: the one handed to the QML engine that made it,
    // which lists from classBegin() on.
    explicit ReturnProductPicker(QObject *parent = nullptr, AppScope *scope = nullptr);
    void classBegin() override;
    void componentComplete() override { }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QString &search() const { return m_search; }
    // Taken as typed; a new text starts again from the first page.
    void setSearch(const QString &search);
    bool sales() const { return m_sales; }
    void setSales(bool sales);

Q_SIGNALS:
    void searchChanged();
    void salesChanged();

protected:
    QString failureText(const std::exception &error) const override;

private:
    void query();

    ScopeOf m_scope;
    QString m_search;
    bool m_sales = true;
};
