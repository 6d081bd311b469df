/*
 * Collects what the user enters for a return, then stores it through the repository and, when
 * asked, approves it. The kind decides where the lines start: a sales form takes over the lines
 * and order handed to the module, a purchase form begins empty. Saving runs through the base class
 * into create(), with m_approve carrying the choice to approve and m_created remembering a return
 * whose approval is still owed. An order can also be loaded, which replaces the lines and ties the
 * return to it. Work that waits holds a guarded pointer, as the form may be closed meanwhile.
 */
#include "features/returns/providers/return_form.h"

#include "core/db/database.h"
#include "core/db/tables/contacts_table.h"
#include "core/l10n/display_name.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/clock.h"
#include "features/returns/data/order_return_lines.h"
#include "features/returns/data/return_kinds.h"
#include "features/returns/data/return_validation_exception.h"
#include "features/returns/providers/return_items_list.h"
#include "features/returns/returns_module.h"

namespace {

// Optional texts and ids are stored as none, not as an empty string.
std::optional<QString> noneWhenEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// What an order brings: its lines as giveback reads them and its customer's name when the
// customer is on the device.
struct SoldOrder
{
    giveback::SoldLines sold;
    std::optional<Contact> customer;
};

} // namespace

// Made by QML: set up once QML begins it.
ReturnForm::ReturnForm(QObject *parent) : ReturnForm(nullptr, parent) { }

// With the scope given there is no QML step to wait for, so the form is set up at once.
ReturnForm::ReturnForm(AppScope &scope, QObject *parent) : ReturnForm(&scope, parent)
{
    begin();
}

ReturnForm::ReturnForm(AppScope *scope, QObject *parent) :
    DocumentForm(parent, scope),
    m_lines(new ReturnItemsList(this))
{
    // canSave() depends on the number of lines, so each change of the list may change it.
    connect(m_lines, &ReturnItemsList::itemsChanged, this, &DocumentForm::canSaveChanged);
    // Reads m_approve, which create() puts back on success for this choice of message.
    connect(this, &DocumentForm::created, this, [this] {
        Q_EMIT done(m_approve ? tr("Return approved successfully") : tr("Return created successfully"));
    });
}

void ReturnForm::begin()
{
    m_returnDate = scope().clock().now();
    // The party's name is shown in the screen's language.
    connect(&scope().locale(), &LocaleNotifier::activeLanguageChanged, this, &ReturnForm::contactChanged);
}

ReturnsModule &ReturnForm::module() const
{
    return scope().module<ReturnsModule>();
}

ReturnForm::~ReturnForm() = default;

// Every name but the purchase kind's counts as sales, the empty initial one included.
bool ReturnForm::sales() const
{
    return m_kindName != returnkinds::purchase().kindName;
}

void ReturnForm::setKindName(const QString &name)
{
    if (name == m_kindName)
        return;
    m_kindName = name;
    // Lines handed over by an order list are for the sales return screen.
    if (sales()) {
        // Lines and order id are replaced together, so an order never stays attached to lines of
        // another source. Taking the lines empties the handed list, so the next sales form doesn't
        // get them again.
        m_lines->setItems(module().handedLines().take());
        m_orderId = module().takeHandedOrder();
    } else {
        m_lines->clear();
        m_orderId.clear();
    }
    Q_EMIT kindChanged();
}

void ReturnForm::setContact(const QString &id, const QString &name, const QVariant &nameAr)
{
    m_contactId = id;
    m_contactName = name;
    m_contactNameAr = nameAr;
    // Sent after all three fields are set, so a reader never sees the new id with the old name.
    Q_EMIT contactChanged();
}

QString ReturnForm::contactName() const
{
    return DisplayName::of(m_contactName, m_contactNameAr, scope().locale().isRtl());
}

void ReturnForm::setReturnDate(const QDateTime &date)
{
    if (date == m_returnDate)
        return;
    m_returnDate = date;
    Q_EMIT returnDateChanged();
}

void ReturnForm::setRefundMethod(const QString &method)
{
    if (method == m_refundMethod)
        return;
    m_refundMethod = method;
    Q_EMIT refundMethodChanged();
}

void ReturnForm::setReason(const QString &reason)
{
    if (reason == m_reason)
        return;
    m_reason = reason;
    Q_EMIT reasonChanged();
}

void ReturnForm::setNotes(const QString &notes)
{
    if (notes == m_notes)
        return;
    m_notes = notes;
    Q_EMIT notesChanged();
}

bool ReturnForm::canSave() const
{
    return m_lines->count() > 0;
}

void ReturnForm::saveAndApprove()
{
    // Checked before the flag is set, so a refused call doesn't turn a save already running into
    // an approval.
    if (saving() || !canSave())
        return;
    m_approve = true;
    save();
}

// Stores the return unless an earlier attempt left one in m_created, then approves it if asked.
// Example: save-and-approve stores id A and the approval throws, so m_created stays A. A second
// save-and-approve skips the storing and approves A; a plain save just returns A. Either way one
// return exists.
QCoro::Task<QString> ReturnForm::create()
{
    const QPointer<ReturnForm> self(this);
    const returnkinds::Side &side = sales() ? returnkinds::sales() : returnkinds::purchase();
    // Taken and reset in one step, so after a failure a plain save doesn't approve by a leftover
    // flag.
    const bool approve = std::exchange(m_approve, false);
    ReturnRepository &repository = module().repository();
    QString id = m_created;
    if (id.isEmpty()) {
        // The fields are copied into the task's own NewReturn, so edits made in the form while it
        // runs don't reach the return being stored.
        auto creating = repository.create(side,
                                          {.contactId = noneWhenEmpty(m_contactId),
                                           .items = m_lines->items(),
                                           .notes = noneWhenEmpty(m_notes),
                                           .reason = noneWhenEmpty(m_reason),
                                           .refundMethod = m_refundMethod,
                                           .returnDate = m_returnDate,
                                           .orderId = sales() ? noneWhenEmpty(m_orderId) : std::nullopt});
        id = co_await std::move(creating);
        // Remembered before the approval starts, because that may throw. A plain save has no
        // second step that could fail, so it keeps nothing.
        if (self && approve)
            self->m_created = id;
    }
    if (approve) {
        // Uses locals only, so the approval goes ahead even when the form was closed during the
        // creation.
        auto approving = repository.apply(side, id, returnkinds::approveAction);
        co_await std::move(approving);
    }
    if (self) {
        self->m_approve = approve;
        // Both steps are done; the next save must store a new return.
        self->m_created.clear();
    }
    co_return id;
}

QString ReturnForm::failureText(const std::exception &error) const
{
    if (dynamic_cast<const ReturnValidationException *>(&error))
        return QString::fromUtf8(error.what());
    return DocumentForm::failureText(error);
}

void ReturnForm::loadFromOrder(const QString &orderId)
{
    loadOrder(orderId);
}

// Takes the id by value, as the caller's string may be gone when the coroutine resumes.
QCoro::Task<> ReturnForm::loadOrder(QString orderId)
{
    const QPointer<ReturnForm> self(this);
    try {
        // The order, its lines and its customer are read in one database run. The function
        // captures the id and not the form, which may close while it runs.
        auto reading = scope().appDatabase().run([orderId](db::Connection &connection) {
            const OrdersTable &orders = OrdersTable::instance();
            const std::optional<Order> order =
                connection.select(orders).where(orders.id.equals(orderId)).getSingleOrNull();
            // Thrown before the form is touched: the catch below reports it, and the party and
            // lines stay as they were.
            if (!order)
                throw ReturnValidationException(QStringLiteral("Order not found"));
            SoldOrder found{.sold = giveback::soldLines(connection, orderId)};
            if (order->customerId) {
                const ContactsTable &contacts = ContactsTable::instance();
                found.customer =
                    connection.select(contacts).where(contacts.id.equals(*order->customerId)).getSingleOrNull();
            }
            return std::pair(found, order->customerId);
        });
        const auto [found, customerId] = co_await std::move(reading);
        if (!self)
            co_return;
        // Without a customer on the order or on the device, the party chosen before stays. A
        // customer found implies an id, so customerId can be dereferenced here.
        if (found.customer)
            self->setContact(*customerId, found.customer->name,
                             found.customer->nameAr ? QVariant(*found.customer->nameAr) : QVariant());
        self->m_orderId = orderId;
        self->m_lines->setItems(returnLinesOf(found.sold));
        // Told last, when party, order id and lines are all in place.
        Q_EMIT self->orderLoaded();
    } catch (const std::exception &error) {
        if (self)
            self->fail(self->failureText(error));
    }
}
