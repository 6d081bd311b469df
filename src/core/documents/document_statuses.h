#pragma once

#include "core/l10n/app_localizations.h"
#include "core/theme/brightness.h"
#include "core/theme/status_colors.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

class DocumentKinds;
class QJSEngine;
class QQmlEngine;

struct DocumentKind;

// What a document's status badge and its list's chips show, read from the kind's status table
// (DocumentKind::statuses), so that every screen names and paints a status the same way.
namespace documentstatus {

struct Look
{
    QString label;
    // The status's own colour (a card's tile, a chip) and the badge's pair for the theme.
    QColor colour;
    StatusColorPair badge;
    QString icon;
};

Look look(const DocumentKind &kind, const QString &status, bool arabic, Brightness::Value brightness);
// The kind's chip for every status (value "", no colour: the theme's primary) first, then each
// status that filters: {"value", "label", "colour"}.
QVariantList chips(const DocumentKind &kind, bool arabic);

} // namespace documentstatus

// The same for QML, by the kind's registered name; the texts a screen passes
// (ResponsiveContext.l10n) choose the language, so a binding follows it. A kind not registered
// shows the status as stored, on slate.
class DocumentStatuses : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DocumentStatuses(const DocumentKinds &kinds, QObject *parent = nullptr);
    // Over the kinds of the container handed to `engine`.
    static DocumentStatuses *create(QQmlEngine *engine, QJSEngine *);

    // {"label", "colour", "background", "foreground", "icon"}.
    Q_INVOKABLE QVariantMap badge(const QString &kind, const QString &status, const AppLocalizations *texts,
                                  bool dark) const;
    Q_INVOKABLE QVariantList chips(const QString &kind, const AppLocalizations *texts) const;
    Q_INVOKABLE QColor colour(const QString &kind, const QString &status) const;
    // Whether the kind's table has `action` from `status` (a list's delete button).
    Q_INVOKABLE bool allows(const QString &kind, const QString &status, const QString &action) const;

private:
    std::shared_ptr<const DocumentKind> kindNamed(const QString &name) const;

    const DocumentKinds &m_kinds;
};
