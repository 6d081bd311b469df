#pragma once

#include "core/providers/form_controller.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class AccountRepository;
class LocaleNotifier;

// The account form's state: the account being edited (read once, inactive ones too), the
// choices that are not typed (type, nature, parent, heading flag, role), the parents the
// account may take and the save with its code test. A system account is read only.
class AccountFormController : public FormController
{
    Q_OBJECT
    QML_ELEMENT
    // The local id of the account to edit, "" for a new one.
    Q_PROPERTY(QString accountId READ accountId WRITE setAccountId NOTIFY accountIdChanged)
    // The stored texts once read, as the fields show them: set together, then `loaded` changes.
    Q_PROPERTY(QString code READ code NOTIFY loadedChanged)
    Q_PROPERTY(QString name READ name NOTIFY loadedChanged)
    Q_PROPERTY(QString nameAr READ nameAr NOTIFY loadedChanged)
    // The opening balance as its shortest decimal text (1500 as "1500.0"); "0" for a new one.
    Q_PROPERTY(QString openingBalance READ openingBalance NOTIFY loadedChanged)
    Q_PROPERTY(bool readOnly READ readOnly NOTIFY loadedChanged)
    Q_PROPERTY(QString type READ type NOTIFY choicesChanged)
    Q_PROPERTY(QString nature READ nature WRITE setNature NOTIFY choicesChanged)
    // "" for a root account.
    Q_PROPERTY(QString parentId READ parentId WRITE setParentId NOTIFY choicesChanged)
    Q_PROPERTY(bool isParent READ isParent WRITE setIsParent NOTIFY choicesChanged)
    // "" for none.
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY choicesChanged)
    // {"value", "label"}: "None (Root Account)" (value "") and each heading account of the
    // type the account may take, "code - name" in the active direction.
    Q_PROPERTY(QVariantList parentChoices READ parentChoices NOTIFY parentChoicesChanged)
    Q_PROPERTY(bool parentsLoading READ parentsLoading NOTIFY parentChoicesChanged)
    // The entry shown: the parent's, else 0 ("None (Root Account)"; a stored parent not
    // offered stays stored).
    Q_PROPERTY(int parentIndex READ parentIndex NOTIFY parentChoicesChanged)
    // {"value", "label"}: "None" (value "") and the eight roles; the role's entry, -1 for a
    // stored role outside them (kept unless another is chosen).
    Q_PROPERTY(QVariantList roleChoices READ roleChoices CONSTANT)
    Q_PROPERTY(int roleIndex READ roleIndex NOTIFY choicesChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)

public:
    explicit AccountFormController(QObject *parent = nullptr);
    // Reads and writes through `accounts`, naming parents in the language of `locale`; reads
    // the parent choices at once.
    AccountFormController(AccountRepository &accounts, LocaleNotifier &locale, QObject *parent);

    const QString &accountId() const { return m_accountId; }
    void setAccountId(const QString &id);
    const QString &code() const { return m_code; }
    const QString &name() const { return m_name; }
    const QString &nameAr() const { return m_nameAr; }
    const QString &openingBalance() const { return m_openingBalance; }
    bool readOnly() const { return m_readOnly; }
    const QString &type() const { return m_type; }
    const QString &nature() const { return m_nature; }
    void setNature(const QString &nature);
    const QString &parentId() const { return m_parentId; }
    void setParentId(const QString &parentId);
    bool isParent() const { return m_isParent; }
    void setIsParent(bool isParent);
    const QString &role() const { return m_role; }
    void setRole(const QString &role);
    const QVariantList &parentChoices() const { return m_parentChoices; }
    bool parentsLoading() const { return m_parentsLoading; }
    int parentIndex() const;
    QVariantList roleChoices() const;
    int roleIndex() const;
    bool canSave() const { return !m_reading && !m_readOnly; }

    // The type with its natural nature, and no parent (the parents are of one type).
    Q_INVOKABLE void chooseType(const QString &type);
    // "" when the text holds something once trimmed, else the field's message.
    Q_INVOKABLE static QString codeError(const QString &code);
    Q_INVOKABLE static QString nameError(const QString &name);
    // "" for one of the five types, else the type choice's message (a stored type outside
    // them shows no choice).
    Q_INVOKABLE static QString typeError(const QString &type);
    // Saves the typed texts with the choices (nothing while a text or the type is refused):
    // the code and names trimmed (an empty Arabic
    // name as none), the opening balance read as a number (0 when it is not one). A new
    // code, or a changed one, taken by an active account stops the save with its message.
    Q_INVOKABLE void save(const QString &code, const QString &name, const QString &nameAr,
                          const QString &openingBalance);
    QCoro::Task<> saveTask(QString code, QString name, QString nameAr, QString openingBalance);

Q_SIGNALS:
    void accountIdChanged();
    void choicesChanged();
    void parentChoicesChanged();
    void canSaveChanged();
    // The save succeeded: created is false for an update.
    void savedAccount(bool created);

protected:
    QString failureText(const std::exception &error) const override;

private:
    void begin() override;
    QCoro::Task<> load(QString id);
    QCoro::Task<> loadParents();
    void setReading(bool reading);

    // Those given, else the accounts module's and the screen's, known once QML has begun
    // making the form.
    AccountRepository *m_accounts = nullptr;
    LocaleNotifier *m_locale = nullptr;
    QString m_accountId;
    bool m_reading = false;
    // Set once the stored account has been read: its update replaces the create.
    QString m_existingId;
    QString m_storedCode;
    QString m_code;
    QString m_name;
    QString m_nameAr;
    QString m_openingBalance = QStringLiteral("0");
    bool m_readOnly = false;
    QString m_type = QStringLiteral("asset");
    QString m_nature = QStringLiteral("debit");
    QString m_parentId;
    bool m_isParent = false;
    QString m_role;
    QVariantList m_parentChoices;
    bool m_parentsLoading = false;
    quint64 m_parentsRead = 0;
};
