#pragma once

#include "core/providers/form_controller.h"

#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class ContactRepository;
class LocaleNotifier;

// The contact form's state: the contact being edited (read once) and the save. A form
// opened for an id that matches no contact shows empty fields and saves a new contact.
class ContactFormController : public FormController
{
    Q_OBJECT
    QML_ELEMENT
    // The local id of the contact to edit, "" for a new one.
    Q_PROPERTY(QString contactId READ contactId WRITE setContactId NOTIFY contactIdChanged)
    // The stored values once read, as the fields show them: set together, then `loaded`
    // changes.
    Q_PROPERTY(QString name READ name NOTIFY loadedChanged)
    Q_PROPERTY(QString phone READ phone NOTIFY loadedChanged)
    Q_PROPERTY(QString email READ email NOTIFY loadedChanged)
    Q_PROPERTY(QString address READ address NOTIFY loadedChanged)
    Q_PROPERTY(QString taxNumber READ taxNumber NOTIFY loadedChanged)
    // The stored balance as its shortest decimal text (150 as "150.0"); "0" for a new one.
    Q_PROPERTY(QString balance READ balance NOTIFY loadedChanged)
    Q_PROPERTY(bool isCustomer READ isCustomer NOTIFY loadedChanged)
    Q_PROPERTY(bool isSupplier READ isSupplier NOTIFY loadedChanged)
    Q_PROPERTY(bool isEmployee READ isEmployee NOTIFY loadedChanged)
    // False while the contact to edit is being read, and after that read failed, so a save
    // cannot make a copy of it.
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)

public:
    explicit ContactFormController(QObject *parent = nullptr);
    // Reads and writes through `contacts`, showing names in the language of `locale`.
    ContactFormController(ContactRepository &contacts, LocaleNotifier &locale, QObject *parent);

    const QString &contactId() const { return m_contactId; }
    void setContactId(const QString &id);
    const QString &name() const { return m_name; }
    const QString &phone() const { return m_phone; }
    const QString &email() const { return m_email; }
    const QString &address() const { return m_address; }
    const QString &taxNumber() const { return m_taxNumber; }
    const QString &balance() const { return m_balance; }
    bool isCustomer() const { return m_isCustomer; }
    bool isSupplier() const { return m_isSupplier; }
    bool isEmployee() const { return m_isEmployee; }
    bool canSave() const { return !m_reading; }

    // Whether the name is missing once trimmed.
    Q_INVOKABLE static bool isNameMissing(const QString &name);
    // Creates, or updates the contact read, with the trimmed texts (an empty one as none)
    // and the balance text read as a number (0 when it is not one); does nothing while a
    // save runs, while it cannot save or when the name is missing.
    Q_INVOKABLE void save(const QString &name, const QString &phone, const QString &email, const QString &address,
                          const QString &taxNumber, bool isCustomer, bool isSupplier, bool isEmployee,
                          const QString &balance);
    QCoro::Task<> saveTask(QString name, QString phone, QString email, QString address, QString taxNumber,
                           bool isCustomer, bool isSupplier, bool isEmployee, QString balance);

    // A balance text as the form stores it: trimmed and read as a decimal number, 0 when it
    // is not one.
    static double balanceOf(const QString &text);

Q_SIGNALS:
    void contactIdChanged();
    void canSaveChanged();

private:
    void begin() override;
    QCoro::Task<> load(QString id);

    // Those given, else the contacts module's and the screen's, known once QML has begun
    // making the form.
    ContactRepository *m_contacts = nullptr;
    LocaleNotifier *m_locale = nullptr;
    QString m_contactId;
    bool m_reading = false;
    // Set once the stored contact has been read: its update replaces the create.
    QString m_existingId;
    QString m_name;
    QString m_phone;
    QString m_email;
    QString m_address;
    QString m_taxNumber;
    QString m_balance = QStringLiteral("0");
    bool m_isCustomer = false;
    bool m_isSupplier = false;
    bool m_isEmployee = false;
};
