#pragma once

#include "features/products/data/scale_labels.h"

#include <QList>
#include <QObject>

class Preferences;

// The settings' "Scale Labels": the layout of the shop scales' labels, each field from its
// stored value (the common layout when nothing is stored) and stored at every change. Every
// screen that takes a scan reads its labels by layout().
class ScaleLabelSettings : public QObject
{
    Q_OBJECT
    // The prefixes as the fields show them: "20, 21, 22, 23, 24".
    Q_PROPERTY(QString weightPrefixes READ weightPrefixes NOTIFY changed)
    Q_PROPERTY(QString pricePrefixes READ pricePrefixes NOTIFY changed)
    Q_PROPERTY(int itemDigits READ itemDigits NOTIFY changed)
    Q_PROPERTY(int weightDecimals READ weightDecimals NOTIFY changed)
    Q_PROPERTY(int priceDecimals READ priceDecimals NOTIFY changed)
    // The choices offered, in their order.
    Q_PROPERTY(QList<int> itemDigitChoices READ itemDigitChoices CONSTANT)
    Q_PROPERTY(QList<int> decimalChoices READ decimalChoices CONSTANT)

public:
    explicit ScaleLabelSettings(Preferences &preferences, QObject *parent = nullptr);

    const ScaleLabelLayout &layout() const { return m_layout; }

    QString weightPrefixes() const;
    QString pricePrefixes() const;
    int itemDigits() const { return m_layout.itemDigits; }
    int weightDecimals() const { return m_layout.weightDecimals; }
    int priceDecimals() const { return m_layout.priceDecimals; }
    static QList<int> itemDigitChoices();
    static QList<int> decimalChoices();

    // The prefixes as typed (scalelabels::prefixesOf): stored, and "" returned; else nothing
    // is stored and the reason is returned in the active language, for under the field.
    Q_INVOKABLE QString setWeightPrefixes(const QString &text);
    Q_INVOKABLE QString setPricePrefixes(const QString &text);
    // A number not offered is ignored.
    Q_INVOKABLE void setItemDigits(int digits);
    Q_INVOKABLE void setWeightDecimals(int decimals);
    Q_INVOKABLE void setPriceDecimals(int decimals);

Q_SIGNALS:
    void changed();

private:
    QString setPrefixes(const QString &key, QStringList ScaleLabelLayout::*field, const QStringList &other,
                        const QString &text);
    void setNumber(const QString &key, int ScaleLabelLayout::*field, const QList<int> &offered, int value);

    Preferences &m_preferences;
    ScaleLabelLayout m_layout;
};
