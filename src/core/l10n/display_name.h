#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The name a row with a name and an Arabic name (a category, brand, unit, product, service
// item or contact) shows: its Arabic name when the layout runs right to left and that name
// is there, else its name. A missing Arabic name is none, null, undefined, empty or only
// blanks: a blank title would hide the row, so the name stands in for it.
class DisplayName : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static bool hasArabic(const std::optional<QString> &nameAr);
    static QString of(const QString &name, const std::optional<QString> &nameAr, bool rightToLeft);

    // QML: the bindings pass ResponsiveContext.isRtl, so they follow the language.
    // `nameAr` may be a text, null or undefined.
    Q_INVOKABLE static bool hasArabic(const QVariant &nameAr);
    Q_INVOKABLE static QString of(const QString &name, const QVariant &nameAr, bool rightToLeft);

private:
    static std::optional<QString> text(const QVariant &nameAr);
};
