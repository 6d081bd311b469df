#pragma once

#include "core/providers/form_controller.h"

#include <QDate>
#include <QDateTime>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class AppScope;
class QAbstractItemModel;
class SearchedList;
class StockTakeProductPicker;
Q_MOC_INCLUDE(<QAbstractItemModel>)

// The create screen's state until the take is made: the proposed reference (asked once),
// the date, the scope with its category or picked products, and the start. Nothing is
// stored before the start succeeds.
class StockTakeCreateController : public FormController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool referenceLoading READ referenceLoading NOTIFY referenceChanged)
    Q_PROPERTY(QString reference READ reference NOTIFY referenceChanged)
    Q_PROPERTY(QDateTime date READ date NOTIFY dateChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY dateChanged)
    Q_PROPERTY(QDate pickerFirstDate READ pickerFirstDate CONSTANT)
    // "full", "category" or "product".
    Q_PROPERTY(QString scopeType READ scopeType WRITE setScopeType NOTIFY scopeChanged)
    // "" while none is chosen.
    Q_PROPERTY(QString categoryId READ categoryId WRITE setCategoryId NOTIFY scopeChanged)
    Q_PROPERTY(int chosenCount READ chosenCount NOTIFY scopeChanged)
    Q_PROPERTY(bool canStart READ canStart NOTIFY canStartChanged)
    // The active categories of the shared category list (they follow its search text).
    Q_PROPERTY(QAbstractItemModel *categories READ categories NOTIFY categoriesChanged)
    // The picker's products with their `chosen` role, narrowed by `productSearch`.
    Q_PROPERTY(QAbstractItemModel *products READ products CONSTANT)
    Q_PROPERTY(bool productsLoaded READ productsLoaded NOTIFY productsLoadedChanged)
    Q_PROPERTY(QString productSearch READ productSearch WRITE setProductSearch NOTIFY productSearchChanged)

public:
    explicit StockTakeCreateController(QObject *parent = nullptr);
    StockTakeCreateController(AppScope &scope, QObject *parent);
    ~StockTakeCreateController() override;

    bool referenceLoading() const { return m_referenceLoading; }
    const QString &reference() const { return m_reference; }
    const QDateTime &date() const { return m_date; }
    QString dateText() const;
    static QDate pickerFirstDate() { return {2020, 1, 1}; }
    // The picker's last day: tomorrow, from the moment it opens.
    Q_INVOKABLE QDate pickerLastDate() const;
    const QString &scopeType() const { return m_scopeType; }
    // Full clears the category and the products; by category clears the products; by
    // product clears the category. Choices the new scope keeps stay.
    void setScopeType(const QString &scopeType);
    const QString &categoryId() const { return m_categoryId; }
    void setCategoryId(const QString &categoryId);
    int chosenCount() const;
    // The picked product ids in the order they were ticked.
    QStringList chosenProductIds() const;
    // The scope is complete (a category, or at least one product, where needed) and no
    // start runs.
    bool canStart() const;
    QAbstractItemModel *categories() const;
    QAbstractItemModel *products() const;
    bool productsLoaded() const;
    QString productSearch() const;
    void setProductSearch(const QString &search);

    // The picked day at 00:00 local time.
    Q_INVOKABLE void pickDate(const QDate &day);
    Q_INVOKABLE void setProductChosen(const QString &productId, bool chosen);
    // Creates the take (notes trimmed, none when empty); created(id) or failed(text).
    // Does nothing while a start runs or the scope is incomplete.
    Q_INVOKABLE void start(const QString &notes);
    QCoro::Task<> startTask(QString notes);

Q_SIGNALS:
    void referenceChanged();
    void dateChanged();
    void scopeChanged();
    void canStartChanged();
    void categoriesChanged();
    void productsLoadedChanged();
    void productSearchChanged();
    void created(const QString &stockTakeId);

protected:
    QString failureText(const std::exception &error) const override;

private:
    void begin() override;
    QCoro::Task<> loadReference();
    void listProducts();

    QString m_reference;
    bool m_referenceLoading = true;
    QDateTime m_date;
    QString m_scopeType = QStringLiteral("full");
    QString m_categoryId;
    SearchedList *m_categories = nullptr;
    StockTakeProductPicker *m_picker = nullptr;
    QString m_productSearch;
};
