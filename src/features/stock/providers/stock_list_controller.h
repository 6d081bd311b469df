#pragma once

#include "core/providers/module_of.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QAbstractItemModel;
class StockModule;
Q_MOC_INCLUDE(<QAbstractItemModel>)

// What the stock screen shows of the shared stock state: the list the low-only choice
// picks (the low-stock list ignores the search and the sort), and the figures of a card.
class StockListController : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *products READ products NOTIFY productsChanged)

public:
    // The badge of a quantity against the threshold T (level()): at or below T, up to 2 × T, above.
    enum Level { Low, Medium, High };
    Q_ENUM(Level)

    explicit StockListController(QObject *parent = nullptr);
    StockListController(ModuleOf<StockModule> module, QObject *parent);

    QAbstractItemModel *products();

    Q_INVOKABLE static int level(double quantity, qint64 threshold);
    // Rounded to a whole number, halves away from zero, without separators: 1234.5 gives "1235".
    Q_INVOKABLE static QString wholeNumber(double value);
    // Quantity × purchase price, written as wholeNumber().
    Q_INVOKABLE static QString stockValue(double quantity, double purchasePrice);

Q_SIGNALS:
    void productsChanged();

private:
    void begin() override;

    ModuleOf<StockModule> m_module;
};
