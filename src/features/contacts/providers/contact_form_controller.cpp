/*
 * Loads a contact into the form's fields and saves the fields back as a create or an update. The
 * repository and the locale come either from the constructor or from begin(), and must be set
 * before a contact id is, since setting one starts load() at once. load() holds saving back
 * through m_reading and records the id it found in m_existingId. saveTask() later picks between
 * create and update by that id alone, not by m_contactId.
 */
#include "features/contacts/providers/contact_form_controller.h"

#include "core/l10n/display_name.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/contacts/contacts_module.h"
#include "features/contacts/data/contact_repository.h"

#include <QPointer>

ContactFormController::ContactFormController(QObject *parent) : FormController(parent) { }

ContactFormController::ContactFormController(ContactRepository &contacts, LocaleNotifier &locale, QObject *parent) :
    FormController(parent),
    m_contacts(&contacts),
    m_locale(&locale)
{
}

void ContactFormController::begin()
{
    m_contacts = &scope().module<ContactsModule>().repository();
    m_locale = &scope().locale();
}

// The first non-empty id wins: with "a" set, a later "b" or "" is ignored, so fields being edited
// are not overwritten.
void ContactFormController::setContactId(const QString &id)
{
    // The form reads its contact once.
    if (id == m_contactId || !m_contactId.isEmpty())
        return;
    m_contactId = id;
    Q_EMIT contactIdChanged();
    load(id);
}

bool ContactFormController::isNameMissing(const QString &name)
{
    return name.trimmed().isEmpty();
}

// Text that does not parse, such as "abc", gives 0.0 instead of an error; saveTask() checks the
// text before it comes here.
double ContactFormController::balanceOf(const QString &text)
{
    return parseNumber(text).value_or(0.0);
}

QCoro::Task<> ContactFormController::load(QString id)
{
    // The form can be closed during the read, so no member may be touched after the wait until
    // this pointer is checked.
    const QPointer<ContactFormController> self(this);
    m_reading = true;
    Q_EMIT canSaveChanged();
    std::optional<Contact> contact;
    std::optional<QString> failure;
    try {
        contact = co_await m_contacts->getById(id);
    } catch (const std::exception &error) {
        failure = activeLanguageText(error);
    }
    if (!self)
        co_return;
    // m_reading stays true on this path, which keeps canSave() false for the rest of the form's
    // life, as setContactId() starts no second read.
    if (failure) {
        // The contact may exist: saving now could make a copy of it.
        fail(*failure);
        co_return;
    }
    m_reading = false;
    Q_EMIT canSaveChanged();
    // No such contact: the form stays empty and its save creates one.
    if (!contact)
        co_return;
    // Set only for a contact that was found; from here on a save updates this record.
    m_existingId = contact->id;
    m_name = DisplayName::of(contact->name, contact->nameAr, m_locale->isRtl());
    m_phone = contact->phone.value_or(QString());
    m_email = contact->email.value_or(QString());
    m_address = contact->address.value_or(QString());
    m_taxNumber = contact->taxNumber.value_or(QString());
    m_balance = plainNumberText(contact->balance);
    m_isCustomer = contact->isCustomer;
    m_isSupplier = contact->isSupplier;
    m_isEmployee = contact->isEmployee;
    // Must come last: the field properties notify through loadedChanged, so raising it earlier
    // would let bindings read half-filled values.
    setLoaded(true);
}

void ContactFormController::save(const QString &name, const QString &phone, const QString &email,
                                 const QString &address, const QString &taxNumber, bool isCustomer, bool isSupplier,
                                 bool isEmployee, const QString &balance)
{
    saveTask(name, phone, email, address, taxNumber, isCustomer, isSupplier, isEmployee, balance);
}

QCoro::Task<> ContactFormController::saveTask(QString name, QString phone, QString email, QString address,
                                              QString taxNumber, bool isCustomer, bool isSupplier, bool isEmployee,
                                              QString balance)
{
    // A rejected save returns silently, with no signal from here. The balance has to pass
    // NumberCheck as well as the name being present.
    if (saving() || !canSave() || isNameMissing(name) || NumberCheck::quantity(balance) != NumberCheck::NoProblem)
        co_return;
    ContactInput input{.name = name.trimmed(),
                       .phone = trimmedOrNone(phone),
                       .email = trimmedOrNone(email),
                       .address = trimmedOrNone(address),
                       .taxNumber = trimmedOrNone(taxNumber),
                       .isCustomer = isCustomer,
                       .isSupplier = isSupplier,
                       .isEmployee = isEmployee,
                       .balance = balanceOf(balance)};
    ContactRepository &contacts = *m_contacts;
    // Empty for a new contact and also for an id that matched none, so both are created.
    if (m_existingId.isEmpty())
        co_await runSave(contacts.create(std::move(input)));
    else
        co_await runSave(contacts.update(m_existingId, std::move(input)));
}
