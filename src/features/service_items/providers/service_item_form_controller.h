#pragma once

#include "core/providers/form_controller.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class QQuickItem;
class ServiceItemRepository;

// The service item form's state: the item being edited (read once), the save and the
// delete. An id that matches no service item is never loaded, so its form never shows.
class ServiceItemFormController : public FormController
{
    Q_OBJECT
    QML_ELEMENT
    // The local id of the item to edit, "" for a new one.
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY itemIdChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY itemIdChanged)
    // The stored values as the fields show them, once read: set together, then `loaded`
    // changes. The description is never stored, so it starts empty.
    Q_PROPERTY(QString name READ name NOTIFY loadedChanged)
    Q_PROPERTY(QString nameAr READ nameAr NOTIFY loadedChanged)
    Q_PROPERTY(QString code READ code NOTIFY loadedChanged)
    Q_PROPERTY(QString price READ price NOTIFY loadedChanged)
    Q_PROPERTY(QString tax READ tax NOTIFY loadedChanged)
    Q_PROPERTY(QString discount READ discount NOTIFY loadedChanged)

public:
    explicit ServiceItemFormController(QObject *parent = nullptr);
    // Reads and writes through `items`.
    ServiceItemFormController(ServiceItemRepository &items, QObject *parent);

    const QString &itemId() const { return m_itemId; }
    void setItemId(const QString &id);
    bool editing() const { return !m_itemId.isEmpty(); }
    const QString &name() const { return m_name; }
    const QString &nameAr() const { return m_nameAr; }
    const QString &code() const { return m_code; }
    const QString &price() const { return m_price; }
    const QString &tax() const { return m_tax; }
    const QString &discount() const { return m_discount; }

    // The form's checks, each true when the field must show its message.
    Q_INVOKABLE static bool isTextMissing(const QString &text);
    // Empty, or not an amount NumberCheck accepts (not a number, below 0, above 1e12).
    Q_INVOKABLE static bool isPriceInvalid(const QString &price);

    // Creates, or updates the edited item, with the trimmed texts (an empty Arabic name or
    // description as none; an empty tax or discount as 0); does nothing while a save runs or
    // when a check fails (a tax or discount that is not a number among them).
    Q_INVOKABLE void save(const QString &name, const QString &nameAr, const QString &code, const QString &price,
                          const QString &tax, const QString &discount, const QString &description);
    QCoro::Task<> saveTask(QString name, QString nameAr, QString code, QString price, QString tax, QString discount,
                           QString description);
    // Asks over `context`, then deletes the edited item.
    Q_INVOKABLE void deleteItem(QQuickItem *context);
    QCoro::Task<> deleteTask(QPointer<QQuickItem> context);
    // Deletes without asking; a failure is reported by failed() and clears `saving`.
    QCoro::Task<> deleteConfirmed();

Q_SIGNALS:
    void itemIdChanged();
    void deleted();

private:
    void begin() override;
    QCoro::Task<> load(QString id);

    // The items given, else the service items module's, known once QML has begun making the form.
    ServiceItemRepository *m_items = nullptr;
    QString m_itemId;
    QString m_name;
    QString m_nameAr;
    QString m_code;
    QString m_price;
    QString m_tax = QStringLiteral("0");
    QString m_discount = QStringLiteral("0");
};
