/*
 * Turns the sales screen's typed amounts into the opening, cash moves and closing of a shift, and
 * reads, prints and saves shift reports. open(), moveCash() and close() pass their text through
 * amountOf() and hand the write to run(), which lets one step through at a time and ends in
 * refresh(). The open shift arrives through a database watch, while accounts and past shifts are
 * read by reread(). The coroutines share m_alive and test it after waiting, before they touch the
 * controller again.
 */
#include "features/shift/providers/shift_controller.h"

#include "core/auth/current_user_profile_notifier.h"
#include "core/l10n/display_name.h"
#include "core/l10n/locale_notifier.h"
#include "core/storage/preferences.h"
#include "core/utils/error_message.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/receipts/printing/thermal_printer_service.h"
#include "features/settings/providers/over_short_account.h"
#include "features/settings/providers/printer_settings.h"
#include "features/settings/providers/receipt_settings.h"
#include "features/shift/data/shift_repository.h"
#include "features/shift/printing/shift_report_page.h"

#include <QDir>
#include <QHash>
#include <QStandardPaths>

ShiftController::ShiftController(ShiftRepository &repository, CurrentUserProfileNotifier &profile,
                                 LocaleNotifier &locale, Preferences &preferences, ThermalPrinterService &thermal,
                                 PrinterSettings &printer, ReceiptSettings &receipt, QObject *parent) :
    QObject(parent),
    m_repository(repository),
    m_profile(profile),
    m_locale(locale),
    m_preferences(preferences),
    m_thermal(thermal),
    m_printer(printer),
    m_receipt(receipt)
{
    connect(&m_locale, &LocaleNotifier::activeLanguageChanged, this, &ShiftController::changed);
    m_openWatch = m_repository.watchOpen();
    // The watch is the one source of m_report, so isOpen(), expectedText() and differenceOf()
    // follow the database; refresh() does not read the open shift.
    connect(m_openWatch.get(), &db::QueryWatch::updated, this, [this] {
        m_report = m_openWatch->value();
        Q_EMIT changed();
    });
    refresh();
}

// Each coroutine holds its own share of the flag, so it can still be read after the controller is
// gone.
ShiftController::~ShiftController()
{
    *m_alive = false;
}

QString ShiftController::expectedText() const
{
    return m_report ? m_report->expected.text() : QString();
}

// Leaves m_error alone, so asking for a difference shows no refusal. With 500 expected, a count of
// 512.50 gives 12.50 with a plus in front; a count of 500 gives no plus.
QString ShiftController::differenceOf(const QString &countedText) const
{
    const std::optional<double> counted = parseNumber(countedText);
    if (!m_report || !counted || NumberCheck::amount(countedText) != NumberCheck::NoProblem)
        return {};
    const Money difference = Money::fromDouble(*counted) - m_report->expected;
    return difference.isPositive() ? QStringLiteral("+") + difference.text() : difference.text();
}

// The common gate of the steps: on a refusal it has already set m_error and told QML, so the
// caller just returns.
std::optional<Money> ShiftController::amountOf(const QString &text)
{
    const NumberCheck::Problem problem = NumberCheck::amount(text);
    const std::optional<double> value = parseNumber(text);
    if (problem != NumberCheck::NoProblem || !value) {
        m_error = problem != NumberCheck::NoProblem ? NumberCheck::message(problem) : tr("Enter an amount");
        Q_EMIT changed();
        return std::nullopt;
    }
    return Money::fromDouble(*value);
}

// Runs one step under the busy flag, then reads the shift again; a refusal's message stays.
template <typename Step> void ShiftController::run(Step step)
{
    // A second press while a step runs is dropped, so the same amount is not written twice.
    if (m_busy)
        return;
    m_busy = true;
    m_error.clear();
    Q_EMIT changed();
    // The lambda captures nothing and takes all it needs as arguments: these live in the
    // coroutine's frame, whereas captures would die with the lambda at the first suspension. The
    // frame also keeps the step alive while its own coroutine is awaited.
    [](ShiftController *self, Step step, std::shared_ptr<bool> alive) -> QCoro::Task<> {
        QString failure;
        try {
            co_await step();
        } catch (const std::exception &error) {
            if (!*alive)
                co_return;
            failure = errorMessage(error, self->m_locale.activeLanguage());
        }
        if (!*alive)
            co_return;
        // The new values reach QML with the changed() that reread() emits after its readings. An
        // empty failure means the step went through, and only then is done() sent.
        self->m_busy = false;
        self->m_error = failure;
        self->refresh();
        if (failure.isEmpty())
            Q_EMIT self->done();
    }(this, std::move(step), m_alive);
}

void ShiftController::refresh()
{
    reread(false);
}

void ShiftController::reread(bool showNewest)
{
    [](ShiftController *self, bool showNewest, std::shared_ptr<bool> alive) -> QCoro::Task<> {
        // The readings go through this reference and not through self, which may be gone between
        // them; self is next used after the alive test.
        ShiftRepository &repository = self->m_repository;
        auto cashInReading = repository.accountsFor(true);
        const QList<Account> cashIn = co_await std::move(cashInReading);
        auto cashOutReading = repository.accountsFor(false);
        const QList<Account> cashOut = co_await std::move(cashOutReading);
        auto shiftsReading = repository.shifts();
        const QList<Shift> shifts = co_await std::move(shiftsReading);
        if (!*alive)
            co_return;
        const bool rightToLeft = self->m_locale.activeLanguage() == u"ar";
        const auto choices = [rightToLeft](const QList<Account> &accounts) {
            QVariantList list;
            for (const Account &account : accounts)
                list.append(
                    QVariantMap{{QStringLiteral("id"), account.id},
                                {QStringLiteral("name"), DisplayName::of(account.name, account.nameAr, rightToLeft)}});
            return list;
        };
        self->m_cashInAccounts = choices(cashIn);
        self->m_cashOutAccounts = choices(cashOut);
        // Clearing and refilling happen with no wait in between, so two overlapping readings
        // cannot leave a shift listed twice.
        self->m_pastShifts.clear();
        for (const Shift &shift : shifts)
            self->m_pastShifts.append(
                QVariantMap{{QStringLiteral("id"), shift.id}, {QStringLiteral("title"), shiftreport::title(shift)}});
        Q_EMIT self->changed();
        // With no shifts there is no first element to take, and m_shown stays as it is.
        if (!showNewest || shifts.isEmpty())
            co_return;
        auto reading = repository.report(shifts.constFirst().id);
        ShiftReport report = co_await std::move(reading);
        if (!*alive)
            co_return;
        self->m_shown = std::move(report);
        Q_EMIT self->changed();
    }(this, showNewest, m_alive);
}

QVariantList ShiftController::shownReport() const
{
    using Kind = shiftreport::Line::Kind;
    static const QHash<Kind, QString> kinds{{Kind::Title, QStringLiteral("title")},
                                            {Kind::Subtitle, QStringLiteral("subtitle")},
                                            {Kind::Heading, QStringLiteral("heading")},
                                            {Kind::Row, QStringLiteral("row")},
                                            {Kind::Total, QStringLiteral("total")}};
    QVariantList rows;
    if (!m_shown)
        return rows;
    for (const shiftreport::Line &line : shiftreport::lines(*m_shown, m_locale.activeLanguage()))
        rows.append(QVariantMap{{QStringLiteral("kind"), kinds.value(line.kind)},
                                {QStringLiteral("label"), line.label},
                                {QStringLiteral("value"), line.value}});
    return rows;
}

void ShiftController::showReport(const QString &shiftId)
{
    // The id is taken by value because the caller's string may be gone before the reading ends.
    // The report shown so far stays until the new one is there; its notice is cleared with it.
    [](ShiftController *self, QString id, std::shared_ptr<bool> alive) -> QCoro::Task<> {
        auto reading = self->m_repository.report(id);
        ShiftReport report = co_await std::move(reading);
        if (!*alive)
            co_return;
        self->m_shown = std::move(report);
        self->m_notice.clear();
        Q_EMIT self->changed();
    }(this, shiftId, m_alive);
}

void ShiftController::showLatest()
{
    // Emptied before the reading, so an earlier report is not taken for the newest one meanwhile,
    // and nothing is shown when there are no shifts.
    m_shown.reset();
    m_notice.clear();
    Q_EMIT changed();
    reread(true);
}

void ShiftController::printReport()
{
    if (!m_shown)
        return;
    // Prints a copy of the report, so showing another one meanwhile does not alter the roll. The
    // roll is in the receipt settings' language, an error's message in the screen's.
    [](ShiftController *self, ShiftReport report, std::shared_ptr<bool> alive) -> QCoro::Task<> {
        const PrinterSetup printer = self->m_printer.setup();
        QString notice = tr("Shift report printed");
        try {
            auto printing = self->m_thermal.printRoll(
                ShiftReportPage::roll(report, self->m_receipt.printLanguage(), printer.dots()), printer);
            co_await std::move(printing);
        } catch (const std::exception &error) {
            if (!*alive)
                co_return;
            notice = errorMessage(error, self->m_locale.activeLanguage());
        }
        if (!*alive)
            co_return;
        self->m_notice = notice;
        Q_EMIT self->changed();
    }(this, *m_shown, m_alive);
}

void ShiftController::saveReportPdf()
{
    if (!m_shown)
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Named by the shift's opening time to the second, so saving the same shift again leads to the
    // same path.
    const QString path = QDir(folder).filePath(
        QStringLiteral("shift-report-%1.pdf").arg(m_shown->shift.openedAt.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    try {
        QDir().mkpath(folder);
        ShiftReportPage::writePdf(*m_shown, m_receipt.printLanguage(), path);
        m_notice = tr("Saved to %1").arg(QDir::toNativeSeparators(path));
    } catch (const std::exception &error) {
        m_notice = errorMessage(error, m_locale.activeLanguage());
    }
    Q_EMIT changed();
}

void ShiftController::open(const QString &openingText)
{
    const std::optional<Money> opening = amountOf(openingText);
    if (!opening)
        return;
    // The user's name and the account setting are read now and copied, so a change while the step
    // waits does not reach it.
    run([this, opening = *opening, user = m_profile.name(),
         overShort = m_preferences.text(OverShortAccount::key)]() -> QCoro::Task<> {
        auto opening_ = m_repository.open(opening, user, overShort);
        co_await std::move(opening_);
    });
}

void ShiftController::moveCash(bool cashIn, const QString &amountText, const QString &reason, const QString &accountId)
{
    const std::optional<Money> amount = amountOf(amountText);
    if (!amount)
        return;
    // The input holds its own strings, since the step may still be waiting when the caller's are
    // gone.
    run([this, input = CashMoveInput{.cashIn = cashIn, .amount = *amount, .reason = reason, .accountId = accountId}]()
            -> QCoro::Task<> {
        auto moving = m_repository.moveCash(input);
        co_await std::move(moving);
    });
}

void ShiftController::close(const QString &countedText)
{
    const std::optional<Money> counted = amountOf(countedText);
    if (!counted)
        return;
    // The repository gets the count itself; the result of differenceOf() is for display and has no
    // part here.
    run([this, counted = *counted, overShort = m_preferences.text(OverShortAccount::key)]() -> QCoro::Task<> {
        auto closing = m_repository.close(counted, overShort);
        co_await std::move(closing);
    });
}
