#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class TaxRepository;
struct TaxConfig;

// What the tax screen shows and does over the tax list: the filtered list, the default's
// banner, the sheet's field rules and its save. The search text and the show-inactive flag
// outlive the screen.
//
// Configurations reach QML as maps: id, name, nameAr, inclusive, isDefault, isActive,
// description (empty when none), canSetDefault (active and not the default), badgeText (the
// card's "7.5%": whole rates without decimals, others with 1), bannerText (the banner's
// "7.50%": whole rates without decimals, others with 2) and rateText (the sheet's "7.50").
class TaxController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    Q_PROPERTY(bool showInactive READ showInactive WRITE setShowInactive NOTIFY showInactiveChanged)
    Q_PROPERTY(QVariantList taxes READ taxes NOTIFY taxesChanged)
    Q_PROPERTY(bool hasDefault READ hasDefault NOTIFY taxesChanged)
    // The active default's row; empty without one.
    Q_PROPERTY(QVariantMap defaultTax READ defaultTax NOTIFY taxesChanged)

public:
    enum FieldProblem { NoProblem, Missing, Invalid };
    Q_ENUM(FieldProblem)

    explicit TaxController(TaxRepository &repository, QObject *parent = nullptr);

    const QString &searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    bool showInactive() const { return m_showInactive; }
    void setShowInactive(bool show);
    QVariantList taxes() const;
    bool hasDefault() const;
    QVariantMap defaultTax() const;

    // Empty or blank text is Missing.
    Q_INVOKABLE static FieldProblem checkRequired(const QString &text);
    // Missing, or Invalid unless a number from 0 to 100 once trimmed.
    Q_INVOKABLE static FieldProblem checkRate(const QString &text);

    // The sheet's save, on texts that passed their rules; adds when `id` is empty. Blank
    // Arabic name and description count as none (which keeps the present ones on an edit).
    // An edit keeps the rate in full unless its text differs from the one the field started
    // with, so a rate of 7.125 shown as 7.13 stays 7.125 when only the name changed.
    Q_INVOKABLE void save(const QString &id, const QString &name, const QString &nameAr, const QString &rateText,
                          bool inclusive, bool isDefault, const QString &description);
    Q_INVOKABLE void setDefault(const QString &id);
    Q_INVOKABLE void toggleActive(const QString &id);

    // The rate as the sheet's field starts with it.
    static QString rateFieldText(double rate);

Q_SIGNALS:
    void searchChanged();
    void showInactiveChanged();
    void taxesChanged();

private:
    TaxRepository &m_repository;
    QString m_searchText;
    bool m_showInactive = false;
};
