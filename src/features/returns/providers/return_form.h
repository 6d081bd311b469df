#pragma once

#include "shared/documents/document_form.h"

#include <QDateTime>

Q_MOC_INCLUDE("features/returns/providers/return_items_list.h")

class ReturnItemsList;
class ReturnsModule;

// The create return screen's logic, for either kind ("sales_return" or "purchase_return"):
// the party, date, refund method (sales), reason and notes, and the line list. Save stores
// a draft; save-and-approve stores it and approves it. A save-and-approve whose approval
// fails keeps the return it stored: the next save approves that one (or, for a plain save,
// reports it) and never stores a second. A sales form starts with the lines handed over for
// it (an order's, ReturnsModule::handedLines), a purchase form empty.
class ReturnForm : public DocumentForm
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kindName WRITE setKindName NOTIFY kindChanged)
    Q_PROPERTY(QString contactId READ contactId NOTIFY contactChanged)
    Q_PROPERTY(QString contactName READ contactName NOTIFY contactChanged)
    Q_PROPERTY(QDateTime returnDate READ returnDate WRITE setReturnDate NOTIFY returnDateChanged)
    Q_PROPERTY(QString refundMethod READ refundMethod WRITE setRefundMethod NOTIFY refundMethodChanged)
    Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY reasonChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY notesChanged)
    Q_PROPERTY(ReturnItemsList *lines READ lines CONSTANT)

public:
    explicit ReturnForm(QObject *parent = nullptr);
    ReturnForm(AppScope &scope, QObject *parent);
    ~ReturnForm() override;

    const QString &kindName() const { return m_kindName; }
    void setKindName(const QString &name);
    const QString &contactId() const { return m_contactId; }
    // In the screen's language.
    QString contactName() const;
    // `nameAr` (a text, null or undefined) is the contact's Arabic name.
    Q_INVOKABLE void setContact(const QString &id, const QString &name, const QVariant &nameAr = QVariant());
    const QDateTime &returnDate() const { return m_returnDate; }
    void setReturnDate(const QDateTime &date);
    const QString &refundMethod() const { return m_refundMethod; }
    void setRefundMethod(const QString &method);
    const QString &reason() const { return m_reason; }
    void setReason(const QString &reason);
    const QString &notes() const { return m_notes; }
    void setNotes(const QString &notes);
    ReturnItemsList *lines() const { return m_lines; }

    bool canSave() const override;
    // Stores the return and approves it (approves the one stored before, on a retry).
    Q_INVOKABLE void saveAndApprove();
    // The lines of the order `orderId` replace the list (returnLinesOf: what is left of them,
    // in their unit, at their price with their tax) and the return names the order; its
    // customer, when on the device, becomes the party. Tells orderLoaded() or failed().
    Q_INVOKABLE void loadFromOrder(const QString &orderId);
    QCoro::Task<> loadOrder(QString orderId);

Q_SIGNALS:
    void kindChanged();
    void contactChanged();
    void returnDateChanged();
    void refundMethodChanged();
    void reasonChanged();
    void notesChanged();
    void orderLoaded();
    // After created(): what the screen tells ("Return created successfully", or approved).
    void done(const QString &message);

protected:
    QCoro::Task<QString> create() override;
    QString failureText(const std::exception &error) const override;

private:
    ReturnForm(AppScope *scope, QObject *parent);
    void begin() override;
    ReturnsModule &module() const;
    bool sales() const;

    QString m_kindName;
    QString m_contactId;
    QString m_contactName;
    QVariant m_contactNameAr;
    QDateTime m_returnDate;
    QString m_refundMethod = QStringLiteral("cash");
    QString m_reason;
    QString m_notes;
    ReturnItemsList *m_lines;
    bool m_approve = false;
    // The sold order the lines came from; empty: none.
    QString m_orderId;
    // The return a save-and-approve stored before its approval failed.
    QString m_created;
};
