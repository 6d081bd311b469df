/*
 * Gives QML the language, theme and window size around the object it is attached to. The language
 * and theme are read from the container's shared objects at each call, and their signals are
 * passed on so bindings read again. Only the width is stored: followWindow() picks the window to
 * listen to and setWidth() keeps its latest value.
 */
#include "shared/context/responsive_context.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/theme/active_theme.h"

#include <QQuickItem>
#include <QQuickWindow>

ResponsiveContext::ResponsiveContext(QObject *attachee, LocaleNotifier &locale, ActiveTheme &theme) :
    QObject(attachee),
    m_locale(locale),
    m_theme(theme)
{
    connect(&m_locale, &LocaleNotifier::activeLanguageChanged, this, &ResponsiveContext::languageChanged);
    connect(&m_theme, &ActiveTheme::changed, this, &ResponsiveContext::themeChanged);
    if (auto *item = qobject_cast<QQuickItem *>(attachee)) {
        connect(item, &QQuickItem::windowChanged, this, &ResponsiveContext::followWindow);
        followWindow(item->window());
    } else {
        // An attachee that is neither an item nor a window gives null here, so its width stays 0
        // and contentPadding 16.
        followWindow(qobject_cast<QQuickWindow *>(attachee));
    }
}

ResponsiveContext *ResponsiveContext::qmlAttachedProperties(QObject *object)
{
    AppScope &scope = qmlscope::of(object);
    return new ResponsiveContext(object, scope.locale(), scope.activeTheme());
}

AppLocalizations *ResponsiveContext::l10n() const
{
    return &lookupAppLocalizations(m_locale.activeLanguage());
}

bool ResponsiveContext::isRtl() const
{
    return m_locale.isRtl();
}

ActiveTheme *ResponsiveContext::theme() const
{
    return &m_theme;
}

ColorScheme ResponsiveContext::colors() const
{
    return m_theme.colors();
}

TextTheme ResponsiveContext::textTheme() const
{
    return m_theme.textTheme();
}

void ResponsiveContext::followWindow(QQuickWindow *window)
{
    // Dropped first, or an item moved to another window would still take widths from the old one.
    disconnect(m_widthConnection);
    if (window)
        m_widthConnection = connect(window, &QWindow::widthChanged, this, [this](int width) { setWidth(width); });
    setWidth(window ? window->width() : 0);
}

void ResponsiveContext::setWidth(double width)
{
    if (width == m_width)
        return;
    m_width = width;
    Q_EMIT widthChanged();
}
