#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>

class Clock;
class PartnerRepository;

// What the partners screen shows and does over the register: the searched list, the
// summary card, the sheet's field rules and its save. The search text outlives the screen.
//
// Partners reach QML as maps: id, name, nameAr, isActive, capitalText (the card's amount, no
// decimals), shareText (the card's "33.3%"), joinDate, joinedText (Formatters.date of it),
// phone, email, notes (empty when none), and the texts the sheet's fields start with:
// capitalField (no decimals, no grouping) and shareField (1 decimal).
class PartnersController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    Q_PROPERTY(QVariantList partners READ partners NOTIFY partnersChanged)
    // The summary card shows once there is a partner, active or not.
    Q_PROPERTY(bool showsSummary READ showsSummary NOTIFY partnersChanged)
    Q_PROPERTY(int activePartners READ activePartners NOTIFY partnersChanged)
    Q_PROPERTY(QString totalCapitalText READ totalCapitalText NOTIFY partnersChanged)
    // The active shares' sum with 1 decimal and "%".
    Q_PROPERTY(QString totalPercentageText READ totalPercentageText NOTIFY partnersChanged)
    // The sum is not exactly 100 (the figure turns orange).
    Q_PROPERTY(bool percentageOff READ percentageOff NOTIFY partnersChanged)
    // The warning row: the sum is not 100 and someone is active.
    Q_PROPERTY(bool showsWarning READ showsWarning NOTIFY partnersChanged)
    // The join date of a new partner and the last day the picker offers.
    Q_PROPERTY(QDateTime today READ today NOTIFY partnersChanged)
    // The first day the picker offers.
    Q_PROPERTY(QDateTime firstJoinDate READ firstJoinDate CONSTANT)

public:
    enum FieldProblem { NoProblem, Missing, Invalid };
    Q_ENUM(FieldProblem)

    PartnersController(PartnerRepository &repository, std::shared_ptr<Clock> clock, QObject *parent = nullptr);
    ~PartnersController() override;

    const QString &searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QVariantList partners() const;
    bool showsSummary() const;
    int activePartners() const;
    QString totalCapitalText() const;
    QString totalPercentageText() const;
    bool percentageOff() const;
    bool showsWarning() const;
    QDateTime today() const;
    static QDateTime firstJoinDate();

    // Empty or blank text is Missing.
    Q_INVOKABLE static FieldProblem checkRequired(const QString &text);
    // Missing, or Invalid unless a number above 0 once trimmed.
    Q_INVOKABLE static FieldProblem checkCapital(const QString &text);
    // Missing, or Invalid unless a number above 0 and at most 100 once trimmed.
    Q_INVOKABLE static FieldProblem checkShare(const QString &text);
    // The badge's letter: the first of the name in upper case, "?" for an empty name.
    Q_INVOKABLE static QString initialOf(const QString &name);

    // The sheet's save, on texts that passed their rules; adds when `id` is empty. Blank
    // optional texts count as not given (an edit then keeps the present ones). An edit keeps
    // the capital and the share in full unless their text differs from the one the field
    // started with, so a capital of 1,250.75 shown as 1251 stays 1,250.75 when only the name
    // changed.
    Q_INVOKABLE void save(const QString &id, const QString &name, const QString &nameAr, const QString &capitalText,
                          const QString &shareText, const QDateTime &joinDate, const QString &phone,
                          const QString &email, const QString &notes);
    Q_INVOKABLE void remove(const QString &id);
    Q_INVOKABLE void toggleStatus(const QString &id);

    // The texts the sheet's fields start with.
    static QString capitalFieldText(double capital);
    static QString shareFieldText(double share);

Q_SIGNALS:
    void searchChanged();
    void partnersChanged();

private:
    PartnerRepository &m_repository;
    std::shared_ptr<Clock> m_clock;
    QString m_searchText;
};
