#pragma once

#include "core/utils/money.h"
#include "features/partners/data/partner.h"

#include <QList>
#include <QObject>

#include <memory>

class Clock;

// The shop's partners and their capital shares, in the order they were added. The register
// lives in memory for one run of the application only: nothing stores or sends it. Every
// change publishes a new list.
class PartnerRepository : public QObject
{
    Q_OBJECT

public:
    // What add() and update() are given; update() keeps the present value of every optional
    // field left empty (and add() starts a partner without it).
    struct Fields
    {
        QString name;
        std::optional<QString> nameAr;
        double capitalAmount = 0.0;
        double sharePercentage = 0.0;
        std::optional<QDateTime> joinDate;
        std::optional<QString> phone;
        std::optional<QString> email;
        std::optional<QString> notes;
    };

    // Only active partners count.
    struct Summary
    {
        int activePartners = 0;
        Money totalCapital;
        int totalPartners = 0;
        double totalPercentage = 0.0;
        // The active shares add up to exactly 100, as typed: each share counts to a
        // millionth of a percent, so 33.33 + 33.33 + 33.34 is 100 and 33.33 three times is not.
        bool sharesMakeHundred = false;
    };

    explicit PartnerRepository(std::shared_ptr<Clock> clock, QObject *parent = nullptr);
    ~PartnerRepository() override;

    const QList<Partner> &partners() const { return m_partners; }
    const Partner *find(const QString &id) const;
    Summary summary() const;
    // In list order, inactive partners included: those whose name lower-cased, Arabic name,
    // phone or e-mail lower-cased contains the search lower-cased; all for an empty search.
    QList<const Partner *> filtered(const QString &search) const;

    // Appends an active partner made now (joining today when no join date is given).
    QString add(const Fields &fields);
    // The partner of that id takes the name, capital and share, and every optional field
    // given; its status and creation time stay. An unknown id changes nothing.
    void update(const QString &id, const Fields &fields);
    void remove(const QString &id);
    void toggleStatus(const QString &id);

Q_SIGNALS:
    void partnersChanged();

private:
    void publish(QList<Partner> partners);

    std::shared_ptr<Clock> m_clock;
    QList<Partner> m_partners;
};
