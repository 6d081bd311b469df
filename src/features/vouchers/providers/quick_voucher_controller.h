#pragma once

#include "core/db/tables/accounts_table.h"
#include "core/providers/form_controller.h"
#include "features/vouchers/providers/quick_voucher_kind.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class DefaultAccounts;
class VoucherRepository;

// The quick receipt and quick payment forms (one amount between a cash-side account and a
// counter account): what sets the two apart (QuickVoucherKind, chosen by `voucherType`),
// the cash-side chips of the default accounts with the main cash account chosen once it is
// found, the picks, `canSave` and the save through createQuickVoucher. A failed save
// keeps every input; a failed approval keeps the draft.
class QuickVoucherController : public FormController
{
    Q_OBJECT
    QML_ELEMENT
    // "RV" or "PV"; set once as the screen opens, which looks the cash-side accounts up.
    Q_PROPERTY(QString voucherType READ voucherType WRITE setVoucherType NOTIFY kindChanged)
    Q_PROPERTY(QString title READ title NOTIFY kindChanged)
    Q_PROPERTY(QColor colour READ colour NOTIFY kindChanged)
    Q_PROPERTY(QString headerName READ headerName NOTIFY kindChanged)
    Q_PROPERTY(QString headerDescName READ headerDescName NOTIFY kindChanged)
    Q_PROPERTY(bool cashSideFirst READ cashSideFirst NOTIFY kindChanged)
    Q_PROPERTY(QString cashLabel READ cashLabel NOTIFY kindChanged)
    Q_PROPERTY(QString cashIcon READ cashIcon NOTIFY kindChanged)
    Q_PROPERTY(QString counterLabel READ counterLabel NOTIFY kindChanged)
    Q_PROPERTY(QString counterIcon READ counterIcon NOTIFY kindChanged)
    // "Customer (None)" or "Supplier (None)".
    Q_PROPERTY(QString contactLabel READ contactLabel NOTIFY kindChanged)
    Q_PROPERTY(QString contactHintName READ contactHintName NOTIFY kindChanged)
    Q_PROPERTY(QString contactKind READ contactKind NOTIFY kindChanged)
    Q_PROPERTY(QString pickerTitle READ pickerTitle NOTIFY kindChanged)
    Q_PROPERTY(QString pickerEmpty READ pickerEmpty NOTIFY kindChanged)

    // Names are shown in this direction's language (the Arabic name right to left).
    Q_PROPERTY(bool rightToLeft READ rightToLeft WRITE setRightToLeft NOTIFY namesChanged)
    // One entry per cash-side role in the kind's order: {"role", "loading"} while it is
    // looked up, then {"role", "loading": false, "id", "name", "code"}; a role no active
    // account holds (or whose lookup failed) has no entry.
    Q_PROPERTY(QVariantList cashChoices READ cashChoices NOTIFY namesChanged)
    Q_PROPERTY(QString cashAccountId READ cashAccountId NOTIFY namesChanged)
    // "code - name" of the chosen cash-side account, "" without one.
    Q_PROPERTY(QString cashAccountLine READ cashAccountLine NOTIFY namesChanged)
    Q_PROPERTY(QString counterAccountId READ counterAccountId NOTIFY counterChanged)
    Q_PROPERTY(QString counterAccountName READ counterAccountName NOTIFY counterChanged)
    Q_PROPERTY(QString contactId READ contactId NOTIFY contactChanged)
    Q_PROPERTY(QString contactName READ contactName NOTIFY contactChanged)
    // Every change clears the amount error.
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY amountChanged)
    Q_PROPERTY(QString amountError READ amountError NOTIFY amountChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QDateTime voucherDate READ voucherDate NOTIFY voucherDateChanged)
    Q_PROPERTY(QDate firstDate READ firstDate CONSTANT)
    Q_PROPERTY(QDate lastDate READ lastDate CONSTANT)
    Q_PROPERTY(bool approveAtOnce READ approveAtOnce WRITE setApproveAtOnce NOTIFY approveAtOnceChanged)
    // A cash-side and a counter account are chosen and the amount is above 0.
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)

public:
    // Made by QML: its services are its engine's container's, taken once QML begins it.
    explicit QuickVoucherController(QObject *parent = nullptr);
    QuickVoucherController(VoucherRepository &repository, DefaultAccounts &defaults, QDateTime now, QObject *parent);

    const QString &voucherType() const { return m_type; }
    void setVoucherType(const QString &type);
    QString title() const { return QuickVoucherKind::text(kind().title); }
    QColor colour() const { return QColor(kind().colour); }
    QString headerName() const { return QString::fromLatin1(kind().headerName); }
    QString headerDescName() const { return QString::fromLatin1(kind().headerDescName); }
    bool cashSideFirst() const { return kind().cashSideFirst; }
    QString cashLabel() const { return QuickVoucherKind::text(kind().cashLabel); }
    QString cashIcon() const { return QString::fromLatin1(kind().cashIcon); }
    QString counterLabel() const { return QuickVoucherKind::text(kind().counterLabel); }
    QString counterIcon() const { return QString::fromLatin1(kind().counterIcon); }
    QString contactLabel() const;
    QString contactHintName() const { return QString::fromLatin1(kind().contactHintName); }
    QString contactKind() const { return QString::fromLatin1(kind().contactKind); }
    QString pickerTitle() const { return QuickVoucherKind::text(kind().pickerTitle); }
    QString pickerEmpty() const { return QuickVoucherKind::text(kind().pickerEmpty); }

    bool rightToLeft() const { return m_rightToLeft; }
    void setRightToLeft(bool rightToLeft);
    QVariantList cashChoices() const;
    QString cashAccountId() const { return m_cashAccount ? m_cashAccount->id : QString(); }
    QString cashAccountLine() const;
    const QString &counterAccountId() const { return m_counterId; }
    const QString &counterAccountName() const { return m_counterName; }
    const QString &contactId() const { return m_contactId; }
    QString contactName() const;
    const QString &amountText() const { return m_amountText; }
    void setAmountText(const QString &text);
    const QString &amountError() const { return m_amountError; }
    const QString &description() const { return m_description; }
    void setDescription(const QString &description);
    const QDateTime &voucherDate() const { return m_voucherDate; }
    static QDate firstDate() { return QDate(2020, 1, 1); }
    QDate lastDate() const { return m_today.addDays(365); }
    bool approveAtOnce() const { return m_approveAtOnce; }
    void setApproveAtOnce(bool approve);
    virtual bool canSave() const;

    // Makes the chip's account of this id the cash side.
    Q_INVOKABLE void chooseCashAccount(const QString &id);
    Q_INVOKABLE void chooseCounterAccount(const QString &id, const QString &name, const QString &code);
    // `nameAr` (a text, null or undefined) is the contact's Arabic name: the name shown
    // follows rightToLeft.
    Q_INVOKABLE void chooseContact(const QString &id, const QString &name, const QVariant &nameAr = QVariant());
    Q_INVOKABLE void clearContact();
    // A picked day (its start) replaces the voucher date.
    Q_INVOKABLE void chooseDate(QDate date);
    // An amount not above 0 sets the amount error; without both accounts nothing happens;
    // else books the voucher unless a save runs, then savedVoucher() or failed().
    Q_INVOKABLE void save();

Q_SIGNALS:
    void kindChanged();
    void namesChanged();
    void counterChanged();
    void contactChanged();
    void amountChanged();
    void descriptionChanged();
    void voucherDateChanged();
    void approveAtOnceChanged();
    void canSaveChanged();
    void savedVoucher(const QString &id);

protected:
    // The services of the engine's container, unless the C++ code that made it gave them.
    void begin() override;
    QString failureText(const std::exception &error) const override;
    // The chosen cash-side account, with its name as shown.
    const std::optional<Account> &cashAccount() const { return m_cashAccount; }
    QString shownName(const Account &account) const;
    // Books what the form holds; called by save() once the inputs are complete.
    virtual QCoro::Task<> saveTask();
    // Emits canSaveChanged() when `change` moved it.
    template <typename Change> void changing(Change change)
    {
        const bool before = canSave();
        change();
        if (canSave() != before)
            Q_EMIT canSaveChanged();
    }

private:
    struct CashChoice
    {
        QuickVoucherKind::CashRole role;
        bool loading = true;
        std::optional<Account> account = {};
    };

    const QuickVoucherKind &kind() const { return QuickVoucherKind::of(m_type); }
    QCoro::Task<> lookUp(qsizetype index);

    VoucherRepository *m_repository = nullptr;
    DefaultAccounts *m_defaults = nullptr;
    QDate m_today;
    QString m_type = QStringLiteral("RV");
    bool m_lookedUp = false;
    bool m_rightToLeft = false;
    QList<CashChoice> m_cashChoices;
    std::optional<Account> m_cashAccount;
    QString m_counterId;
    QString m_counterName;
    QString m_contactId;
    QString m_contactName;
    QVariant m_contactNameAr;
    QString m_amountText;
    QString m_amountError;
    QString m_description;
    QDateTime m_voucherDate;
    bool m_approveAtOnce = false;
};
