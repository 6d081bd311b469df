/*
 * Turns a kind's status table into what screens draw: a label, colours and an icon for one status,
 * or the filter chips of a list. The free functions work on a DocumentKind; the QML singleton
 * finds the kind by name, reduces the texts to an Arabic flag and repacks a Look as a map that QML
 * reads by key. No look is kept between calls, so each one reads the table again.
 */
#include "core/documents/document_statuses.h"

#include "core/documents/document_kind.h"
#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"

#include <QQmlEngine>

namespace {

// Null texts count as English; texts in any language but English count as Arabic.
bool isArabic(const AppLocalizations *texts)
{
    return texts && !texts->isEnglish();
}

} // namespace

documentstatus::Look documentstatus::look(const DocumentKind &kind, const QString &status, bool arabic,
                                          Brightness::Value brightness)
{
    const DocumentStatus &shown = kind.statusOf(status);
    // The English label alone decides: when it is empty the stored status text is shown, while
    // colour and icon still come from `shown`.
    const bool named = !shown.label.en.isEmpty();
    return {.label = named ? shown.label.in(arabic) : status,
            .colour = QColor::fromRgba(shown.colour),
            .badge = StatusColors::resolve(shown.colour, brightness, kind.statusPalette),
            .icon = shown.icon};
}

QVariantList documentstatus::chips(const DocumentKind &kind, bool arabic)
{
    // The colour is a QVariant so that the first chip can carry an invalid one, which QML sees as
    // undefined.
    const auto chip = [](const QString &value, const QString &label, const QVariant &colour) {
        return QVariantMap{
            {QStringLiteral("value"), value}, {QStringLiteral("label"), label}, {QStringLiteral("colour"), colour}};
    };
    QVariantList chips{chip(QString(), kind.allStatuses.in(arabic), QVariant())};
    for (const DocumentStatus &status : kind.statuses) {
        if (status.filters)
            chips.append(chip(status.value, status.label.in(arabic), QColor::fromRgba(status.colour)));
    }
    return chips;
}

// Only a reference to the kinds is kept, so they must outlive this object.
DocumentStatuses::DocumentStatuses(const DocumentKinds &kinds, QObject *parent) : QObject(parent), m_kinds(kinds) { }

DocumentStatuses *DocumentStatuses::create(QQmlEngine *engine, QJSEngine *)
{
    return new DocumentStatuses(qmlscope::of(engine).documents(), engine);
}

std::shared_ptr<const DocumentKind> DocumentStatuses::kindNamed(const QString &name) const
{
    // Callers dereference the result unchecked, so a miss gives one shared default kind instead of
    // null.
    std::shared_ptr<const DocumentKind> kind = m_kinds.find(name);
    if (!kind) {
        static const auto unknown = std::make_shared<const DocumentKind>();
        kind = unknown;
    }
    return kind;
}

QVariantMap DocumentStatuses::badge(const QString &kind, const QString &status, const AppLocalizations *texts,
                                    bool dark) const
{
    const documentstatus::Look look =
        documentstatus::look(*kindNamed(kind), status, isArabic(texts), dark ? Brightness::Dark : Brightness::Light);
    return {{QStringLiteral("label"), look.label},
            {QStringLiteral("colour"), look.colour},
            {QStringLiteral("background"), look.badge.background},
            {QStringLiteral("foreground"), look.badge.foreground},
            {QStringLiteral("icon"), look.icon}};
}

QVariantList DocumentStatuses::chips(const QString &kind, const AppLocalizations *texts) const
{
    return documentstatus::chips(*kindNamed(kind), isArabic(texts));
}

QColor DocumentStatuses::colour(const QString &kind, const QString &status) const
{
    // The temporary shared_ptr keeps the kind alive until the statement ends, when the colour is
    // already copied out.
    return QColor::fromRgba(kindNamed(kind)->statusOf(status).colour);
}

bool DocumentStatuses::allows(const QString &kind, const QString &status, const QString &action) const
{
    return kindNamed(kind)->allows(status, action);
}
