#pragma once

#include "core/db/tables/products_table.h"
#include "core/providers/qml_scope.h"
#include "features/products/providers/product_saver.h"

#include <QDate>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
struct Brand;
struct Category;
struct Unit;
namespace db {
template <typename T> class Watch;
}

// The product form's state: the product an edit opens (found by local id, else server id),
// the picker choices, and Save, which creates or updates. Save waits for the edit load, so
// a form saved before its record arrives cannot create a copy of it.
class ProductFormController : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    // The route's id; "" in add mode. Set once, by the screen.
    Q_PROPERTY(QString recordId READ recordId WRITE setRecordId NOTIFY recordIdChanged)
    Q_PROPERTY(bool editMode READ editMode NOTIFY recordIdChanged)
    // Add mode, or an edit whose product has been read: never while the read runs, nor after
    // it failed or found nothing (the saver's `failed` says so), so an edit never creates.
    Q_PROPERTY(bool canSave READ canSave NOTIFY stateChanged)
    Q_PROPERTY(ProductSaver *saver READ saver CONSTANT)
    Q_PROPERTY(QString discountType READ discountType WRITE setDiscountType NOTIFY choicesChanged)
    Q_PROPERTY(QString categoryId READ categoryId WRITE setCategoryId NOTIFY choicesChanged)
    Q_PROPERTY(QString brandId READ brandId WRITE setBrandId NOTIFY choicesChanged)
    Q_PROPERTY(QString unitId READ unitId WRITE setUnitId NOTIFY choicesChanged)
    Q_PROPERTY(bool multiUnit READ multiUnit WRITE setMultiUnit NOTIFY choicesChanged)
    Q_PROPERTY(bool hasExpiryDate READ hasExpiryDate NOTIFY choicesChanged)
    // "yyyy-MM-dd", "" for none.
    Q_PROPERTY(QString expiryText READ expiryText NOTIFY choicesChanged)
    // The date picker: where it opens, and its first and last days.
    Q_PROPERTY(QDate pickerInitialDate READ pickerInitialDate NOTIFY choicesChanged)
    Q_PROPERTY(QDate pickerFirstDate READ pickerFirstDate NOTIFY choicesChanged)
    Q_PROPERTY(QDate pickerLastDate READ pickerLastDate NOTIFY choicesChanged)
    // Picker entries {value, text}; the first means none. Empty while loading or failed.
    Q_PROPERTY(QVariantList discountTypeOptions READ discountTypeOptions NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList brandOptions READ brandOptions NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList unitOptions READ unitOptions NOTIFY optionsChanged)
    Q_PROPERTY(bool categoriesLoading READ categoriesLoading NOTIFY optionsChanged)
    Q_PROPERTY(bool brandsLoading READ brandsLoading NOTIFY optionsChanged)
    Q_PROPERTY(bool unitsLoading READ unitsLoading NOTIFY optionsChanged)

public:
    // The texts of the ten fields, by these keys.
    static inline const QStringList fieldKeys{QStringLiteral("name"),          QStringLiteral("nameAr"),
                                              QStringLiteral("code"),          QStringLiteral("sellingPrice"),
                                              QStringLiteral("purchasePrice"), QStringLiteral("quantity"),
                                              QStringLiteral("tax"),           QStringLiteral("discount"),
                                              QStringLiteral("reorderLevel"),  QStringLiteral("expiryAlertDays")};

    explicit ProductFormController(QObject *parent = nullptr);
    // Given its container (the products' store, the clock and the screen's language are its).
    ProductFormController(AppScope &scope, QObject *parent);
    ~ProductFormController() override;

    const QString &recordId() const { return m_recordId; }
    void setRecordId(const QString &recordId);
    bool editMode() const { return !m_recordId.isEmpty(); }
    bool canSave() const;
    ProductSaver *saver() const { return m_saver; }
    const std::optional<Product> &loadedProduct() const { return m_loaded; }

    const QString &discountType() const { return m_discountType; }
    void setDiscountType(const QString &type);
    const QString &categoryId() const { return m_categoryId; }
    void setCategoryId(const QString &id);
    const QString &brandId() const { return m_brandId; }
    void setBrandId(const QString &id);
    const QString &unitId() const { return m_unitId; }
    void setUnitId(const QString &id);
    bool multiUnit() const { return m_multiUnit; }
    void setMultiUnit(bool on);
    bool hasExpiryDate() const { return m_expiryDate.isValid(); }
    QString expiryText() const;
    QDate pickerInitialDate() const;
    QDate pickerFirstDate() const;
    QDate pickerLastDate() const;

    QVariantList discountTypeOptions() const;
    QVariantList categoryOptions() const;
    QVariantList brandOptions() const;
    QVariantList unitOptions() const;
    bool categoriesLoading() const;
    bool brandsLoading() const;
    bool unitsLoading() const;

    // The entry of `options` holding `value`, -1 when none does.
    Q_INVOKABLE static int indexOf(const QVariantList &options, const QString &value);
    Q_INVOKABLE void setExpiryDate(const QDate &date);
    Q_INVOKABLE void clearExpiryDate();
    // Creates, or updates the loaded product, from the field texts (keyed as fieldKeys).
    // Does nothing while a save or the edit load runs.
    Q_INVOKABLE void save(const QVariantMap &texts);

Q_SIGNALS:
    void recordIdChanged();
    void stateChanged();
    void choicesChanged();
    void optionsChanged();
    // The edit load found the product: the field texts to show, keyed as fieldKeys.
    void loaded(const QVariantMap &texts);

private:
    void begin() override;
    static QCoro::Task<> finishLoad(QPointer<ProductFormController> self, QCoro::Task<std::optional<Product>> read);
    void apply(const std::optional<Product> &product);
    QDate today() const;

    QString m_recordId;
    std::optional<Product> m_loaded;
    ProductSaver *m_saver = nullptr;
    QString m_discountType = QStringLiteral("flat");
    QString m_categoryId;
    QString m_brandId;
    QString m_unitId;
    bool m_multiUnit = false;
    QDate m_expiryDate;
    std::unique_ptr<db::Watch<QList<Category>>> m_categories;
    std::unique_ptr<db::Watch<QList<Brand>>> m_brands;
    std::unique_ptr<db::Watch<QList<Unit>>> m_units;
};
