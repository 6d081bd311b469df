/*
 * Pairs each stored refund value with a label that is translated on every call, so the texts
 * follow the current language while the stored values never change.
 */
#include "features/returns/providers/refund_methods.h"

#include <QCoreApplication>

namespace {

struct Method
{
    const char *value;
    const char *label;
};

// The order here is the order of the form's choices. The macro only marks a label for translation;
// the table holds the English text.
constexpr Method methods[] = {
    {"cash", QT_TRANSLATE_NOOP("RefundMethods", "Cash")},
    {"bank", QT_TRANSLATE_NOOP("RefundMethods", "Bank")},
    {"receivable", QT_TRANSLATE_NOOP("RefundMethods", "Receivable")},
};

QString translated(const Method &method)
{
    return QCoreApplication::translate("RefundMethods", method.label);
}

} // namespace

QVariantList RefundMethods::choices()
{
    QVariantList all;
    for (const Method &method : methods)
        all.append(QVariantMap{{QStringLiteral("value"), QString::fromLatin1(method.value)},
                               {QStringLiteral("label"), translated(method)}});
    return all;
}

QString RefundMethods::label(const QString &value)
{
    for (const Method &method : methods) {
        // The match is exact and minds the case: "cash" gives the translated Cash, while "Cash"
        // falls through and comes back as it is.
        if (value == QLatin1StringView(method.value))
            return translated(method);
    }
    return value;
}
