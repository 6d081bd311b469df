#pragma once

#include "features/shift/data/shift_report.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class CurrentUserProfileNotifier;
class LocaleNotifier;
class Preferences;
class ShiftRepository;

// The sales screen's shift: whether one is open, its expected cash and X report, and the
// steps (open, cash in and out, close), each from typed amounts checked by the one number
// rule. A refusal's message shows under the field (`error`), nothing written.
class ShiftController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString expectedText READ expectedText NOTIFY changed)
    Q_PROPERTY(QStringList reportLines READ reportLines NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    // The chosen over-and-short account's id; none chosen: the chart's "Cash Over and Short".
    static inline const QString overShortKey = QStringLiteral("cash_over_short_account_id");

    ShiftController(ShiftRepository &repository, CurrentUserProfileNotifier &profile, LocaleNotifier &locale,
                    Preferences &preferences, QObject *parent = nullptr);
    ~ShiftController() override;

    bool isOpen() const { return m_report && m_report->isOpen(); }
    bool busy() const { return m_busy; }
    QString expectedText() const;
    QStringList reportLines() const;
    const QString &error() const { return m_error; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void open(const QString &openingText);
    Q_INVOKABLE void moveCash(bool cashIn, const QString &amountText, const QString &reason, const QString &accountId);
    Q_INVOKABLE void close(const QString &countedText);
    // Counted - expected as the close sheet shows it; "" while the count is not a number.
    Q_INVOKABLE QString differenceOf(const QString &countedText) const;

Q_SIGNALS:
    void changed();
    // A step is done (the sheet closes).
    void done();

private:
    template <typename Step> void run(Step step);
    std::optional<Money> amountOf(const QString &text);

    ShiftRepository &m_repository;
    CurrentUserProfileNotifier &m_profile;
    LocaleNotifier &m_locale;
    Preferences &m_preferences;
    std::optional<ShiftReport> m_report;
    bool m_busy = false;
    QString m_error;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
