#pragma once

#include "core/theme/color_scheme.h"
#include "core/theme/text_theme.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ActiveTheme;
class AppLocalizations;
class LocaleNotifier;
class QQuickItem;
class QQuickWindow;
Q_MOC_INCLUDE("core/theme/active_theme.h")
Q_MOC_INCLUDE("core/l10n/app_localizations.h")
Q_MOC_INCLUDE(<QQuickItem>)

// What every screen takes from where it is shown, as an attached object on any item:
//   ResponsiveContext.l10n.save, ResponsiveContext.l10n.items(3)  the active text table
//   ResponsiveContext.colors.primary, .textTheme.titleLarge.size, .theme  the active theme
//   ResponsiveContext.isTablet       the item's window is 600 logical pixels wide or more
//   ResponsiveContext.contentPadding 24 on a tablet, 16 on a phone
//   ResponsiveContext.isRtl          the interface is right to left (Arabic)
class ResponsiveContext : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Attached to items only")
    QML_ATTACHED(ResponsiveContext)
    Q_PROPERTY(AppLocalizations *l10n READ l10n NOTIFY languageChanged)
    Q_PROPERTY(bool isRtl READ isRtl NOTIFY languageChanged)
    Q_PROPERTY(ActiveTheme *theme READ theme CONSTANT)
    Q_PROPERTY(ColorScheme colors READ colors NOTIFY themeChanged)
    Q_PROPERTY(TextTheme textTheme READ textTheme NOTIFY themeChanged)
    Q_PROPERTY(bool isTablet READ isTablet NOTIFY widthChanged)
    Q_PROPERTY(double contentPadding READ contentPadding NOTIFY widthChanged)

public:
    static constexpr double tabletMinWidth = 600;

    ResponsiveContext(QObject *attachee, LocaleNotifier &locale, ActiveTheme &theme);

    static ResponsiveContext *qmlAttachedProperties(QObject *object);

    static bool isTabletWidth(double width) { return width >= tabletMinWidth; }
    static double contentPaddingFor(double width) { return isTabletWidth(width) ? 24 : 16; }

    AppLocalizations *l10n() const;
    bool isRtl() const;
    ActiveTheme *theme() const;
    ColorScheme colors() const;
    TextTheme textTheme() const;
    bool isTablet() const { return isTabletWidth(m_width); }
    double contentPadding() const { return contentPaddingFor(m_width); }

Q_SIGNALS:
    void languageChanged();
    void themeChanged();
    void widthChanged();

private:
    void followWindow(QQuickWindow *window);
    void setWidth(double width);

    LocaleNotifier &m_locale;
    ActiveTheme &m_theme;
    QMetaObject::Connection m_widthConnection;
    double m_width = 0;
};
