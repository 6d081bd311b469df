#pragma once

#include "features/tax/data/tax_config.h"

#include <QList>
#include <QObject>

#include <memory>

class Clock;

// The shop's tax configurations, in the order they were added. They live in memory for
// one run of the application only: nothing stores, sends or pulls them, and nothing but
// the tax screen reads them. Every change publishes a new list.
class TaxRepository : public QObject
{
    Q_OBJECT

public:
    // What add() and update() are given.
    struct Fields
    {
        QString name;
        std::optional<QString> nameAr;
        double rate = 0.0;
        TaxType type = TaxType::Exclusive;
        bool isDefault = false;
        std::optional<QString> description;
    };

    explicit TaxRepository(std::shared_ptr<Clock> clock, QObject *parent = nullptr);
    ~TaxRepository() override;

    const QList<TaxConfig> &taxes() const { return m_taxes; }
    const TaxConfig *find(const QString &id) const;
    // The first configuration that is both the default and active; none otherwise.
    const TaxConfig *defaultTax() const;
    // In list order: the active ones unless `showInactive`, then those whose name lower-cased
    // contains the search lower-cased or whose Arabic name contains it as typed. The search
    // is not trimmed.
    QList<const TaxConfig *> filtered(const QString &search, bool showInactive) const;

    // Appends an active configuration made now; a default one takes the flag from any other.
    QString add(const Fields &fields);
    // The configuration of that id takes the fields; a missing Arabic name or description
    // keeps the present one. A default one takes the flag from every other, even when the
    // id is unknown.
    void update(const QString &id, const Fields &fields);
    // Exactly the configuration of that id becomes the default, active or not; an unknown id
    // leaves none.
    void setDefault(const QString &id);
    // The default flag stays: an inactive default is no default until it is active again.
    void toggleActive(const QString &id);

Q_SIGNALS:
    void taxesChanged();

private:
    static void clearDefaultFlag(QList<TaxConfig> &taxes);
    void publish(QList<TaxConfig> taxes);

    std::shared_ptr<Clock> m_clock;
    QList<TaxConfig> m_taxes;
};
