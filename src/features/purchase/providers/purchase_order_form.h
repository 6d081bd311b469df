#pragma once

#include "core/providers/form_controller.h"

#include <QDateTime>
#include <QHash>
#include <QVariantList>

class PoItemsList;
class PurchaseOrderRepository;
class PoLineDraft;
class TextController;

// The purchase order form: a new order, or a draft's changes (`orderId`, read once). It
// holds the supplier, the order date (now, until one is picked), the expected delivery
// date, the notes and the lines with their grand total, and saves them through the
// repository: the supplier and at least one line are asked for first. scan() finds a line's
// product by the code the scanner page hands back.
class PurchaseOrderForm : public FormController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY orderIdChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY orderIdChanged)
    // The supplier's name is "" when none is chosen or the stored one is not in the contacts.
    Q_PROPERTY(QString supplierId READ supplierId NOTIFY supplierChanged)
    Q_PROPERTY(QString supplierName READ supplierName NOTIFY supplierChanged)
    Q_PROPERTY(QDateTime date READ date NOTIFY datesChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY datesChanged)
    // "" while there is none.
    Q_PROPERTY(QString expectedText READ expectedText NOTIFY datesChanged)
    // Where the expected date's picker opens: the expected date, else a week after the order.
    Q_PROPERTY(QDateTime expectedStart READ expectedStart NOTIFY datesChanged)
    Q_PROPERTY(QDateTime firstDate READ firstDate CONSTANT)
    Q_PROPERTY(QDateTime lastDate READ lastDate CONSTANT)
    Q_PROPERTY(TextController *notes READ notes CONSTANT)
    // {"productName", "unitName" ("" for none), "quantityText", "priceText", "taxText",
    // "discountText", "totalText"} in list order.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY linesChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY linesChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY linesChanged)

public:
    explicit PurchaseOrderForm(QObject *parent = nullptr);
    ~PurchaseOrderForm() override;

    const QString &orderId() const { return m_orderId; }
    void setOrderId(const QString &id);
    bool editing() const { return !m_orderId.isEmpty(); }
    const QString &supplierId() const { return m_supplierId; }
    const QString &supplierName() const { return m_supplierName; }
    const QDateTime &date() const { return m_date; }
    QString dateText() const;
    QString expectedText() const;
    QDateTime expectedStart() const;
    static QDateTime firstDate();
    static QDateTime lastDate();
    TextController *notes() const { return m_notes; }
    QVariantList lines() const;
    int lineCount() const;
    QString totalText() const;
    PoItemsList &items() const { return *m_items; }

    Q_INVOKABLE void setSupplier(const QString &id, const QString &name);
    // A picked day, at its midnight.
    Q_INVOKABLE void pickDate(const QDate &day);
    Q_INVOKABLE void pickExpectedDate(const QDate &day);
    // The draft's line appended (the same product may be on several lines); false when the
    // draft cannot be confirmed.
    Q_INVOKABLE bool addLine(PoLineDraft *draft);
    Q_INVOKABLE void removeLine(int index);

    Q_INVOKABLE void save();
    QCoro::Task<> saveTask();
    Q_INVOKABLE void scan();
    QCoro::Task<> scanTask();

    // What a scanned code does: a product with that code is announced for the line sheet
    // (with the quantity a scale label sells, as the quantity field's text), else
    // "Product not found" is told, or why a scale label was refused.
    QCoro::Task<> applyScannedCode(QString code);

Q_SIGNALS:
    void orderIdChanged();
    void supplierChanged();
    void datesChanged();
    void linesChanged();
    // A message for the screen's snack bar, of LSnackBar's kind.
    void told(const QString &message, int kind);
    // `quantity`: the quantity field's text, "" to leave it as it is.
    void productScanned(const QString &productId, const QString &quantity);

protected:
    // A refusal's own message; any other failure "Error: " and its text.
    QString failureText(const std::exception &error) const override;

private:
    void begin() override;
    PurchaseOrderRepository &repository() const;
    QCoro::Task<> load(QString id);

    QString m_orderId;
    QString m_supplierId;
    QString m_supplierName;
    QDateTime m_date;
    std::optional<QDateTime> m_expectedDate;
    TextController *m_notes;
    bool m_hadNotes = false;
    PoItemsList *m_items;
    QHash<QString, QString> m_productNames;
};
