/*
 * Checks the colours and themes of the application and how the active theme is chosen. The first
 * tests compare fixed colour, shadow and theme values for the light and dark brightness. The later
 * ones follow the mode: ThemeModeNotifier starts as System, reads the stored name once the event
 * loop runs and saves changes, while ActiveTheme combines that mode with the platform's
 * brightness. Tests that depend on the stored value write it to the preferences before the object
 * that reads it is used.
 */
#include "core/storage/preferences.h"
#include "core/theme/active_theme.h"
#include "core/theme/app_shadows.h"
#include "core/theme/app_theme.h"
#include "core/theme/status_colors.h"
#include "core/theme/theme_mode_notifier.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QSignalSpy>

class TestTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statusColorPairs_data()
    {
        // Colours are written as 0xAARRGGBB, so the first byte is the opacity.
        QTest::addColumn<QRgb>("base");
        QTest::addColumn<Brightness::Value>("brightness");
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<QRgb>("foreground");
        const auto light = Brightness::Light;
        const auto dark = Brightness::Dark;
        QTest::newRow("green") << 0xFF22C55Eu << light << 0xFFDCFCE7u << 0xFF166534u;
        QTest::newRow("second green base") << 0xFF16A34Au << light << 0xFFDCFCE7u << 0xFF166534u;
        // The dark backgrounds of the coloured pairs are translucent: 0x4D is 77 of 255, about 30
        // percent. The u suffix matters here, because 0x4D14532D would otherwise be an int and not
        // match the QRgb column.
        QTest::newRow("green dark") << 0xFF16A34Au << dark << 0x4D14532Du << 0xFF4ADE80u;
        QTest::newRow("red dark") << 0xFFDC2626u << dark << 0x4D7F1D1Du << 0xFFF87171u;
        QTest::newRow("amber") << 0xFFD97706u << light << 0xFFFEF3C7u << 0xFF92400Eu;
        QTest::newRow("amber dark") << 0xFFF59E0Bu << dark << 0x4D78350Fu << 0xFFFACC15u;
        QTest::newRow("blue dark") << 0xFF3B82F6u << dark << 0x4D1E3A5Fu << 0xFF60A5FAu;
        QTest::newRow("purple") << 0xFF8B5CF6u << light << 0xFFF3E8FFu << 0xFF6B21A8u;
        // A base colour without a pair of its own gets the grey pair. Its dark background is
        // opaque, unlike the coloured ones.
        QTest::newRow("slate is grey") << 0xFF64748Bu << light << 0xFFF3F4F6u << 0xFF1F2937u;
        QTest::newRow("slate is grey dark") << 0xFF64748Bu << dark << 0xFF374151u << 0xFFD1D5DBu;
        QTest::newRow("other blue is grey") << 0xFF2563EBu << light << 0xFFF3F4F6u << 0xFF1F2937u;
        // The red, green and blue parts equal those of the first row, but the alpha is 0x80. The
        // match covers all four bytes, so this is not the green base.
        QTest::newRow("translucent green is grey") << 0x8022C55Eu << light << 0xFFF3F4F6u << 0xFF1F2937u;
    }

    void statusColorPairs()
    {
        QFETCH(QRgb, base);
        QFETCH(Brightness::Value, brightness);
        QFETCH(QRgb, background);
        QFETCH(QRgb, foreground);
        // fromRgba keeps the alpha byte, whereas the QColor constructor taking a QRgb ignores it.
        // The translucent row depends on this.
        const StatusColorPair pair = StatusColors::resolve(QColor::fromRgba(base), brightness);
        QCOMPARE(pair.background.rgba(), background);
        QCOMPARE(pair.foreground.rgba(), foreground);
    }

    void cardShadows_data()
    {
        QTest::addColumn<Brightness::Value>("brightness");
        // Opacities are given in whole percent: 4 stands for an alpha of 0.04. Rounding in the
        // test absorbs the small error of QColor's stored alpha.
        QTest::addColumn<int>("firstAlpha");
        QTest::addColumn<int>("secondAlpha");
        QTest::newRow("light") << Brightness::Light << 4 << 2;
        QTest::newRow("dark") << Brightness::Dark << 20 << 10;
    }

    void cardShadows()
    {
        QFETCH(Brightness::Value, brightness);
        QFETCH(int, firstAlpha);
        QFETCH(int, secondAlpha);
        const QList<BoxShadow> shadows = AppShadows::card(brightness);
        QCOMPARE(shadows.size(), 2);
        QCOMPARE(qRound(shadows[0].color.alphaF() * 100), firstAlpha);
        QCOMPARE(qRound(shadows[1].color.alphaF() * 100), secondAlpha);
        QCOMPARE(std::pair(shadows[0].blur, shadows[1].blur), std::pair(3.0, 2.0));
        for (const BoxShadow &shadow : shadows) {
            // rgb() leaves the alpha out, so this compares the colour alone; the opacity was
            // checked above.
            QCOMPARE(shadow.color.rgb(), QColor(Qt::black).rgb());
            QCOMPARE(std::tuple(shadow.offsetX, shadow.offsetY, shadow.spread), std::tuple(0.0, 1.0, 0.0));
        }
    }

    void themesFollowTheirPalette_data()
    {
        QTest::addColumn<Brightness::Value>("brightness");
        // These two fills are given as literal colours, while most other roles are compared with
        // the palette. In the light theme they are equal, in the dark theme they differ.
        QTest::addColumn<QRgb>("inputFill");
        QTest::addColumn<QRgb>("chipBackground");
        QTest::newRow("light") << Brightness::Light << 0xFFF1F3F5u << 0xFFF1F3F5u;
        QTest::newRow("dark") << Brightness::Dark << 0xFF0F1729u << 0xFF1A2332u;
    }

    void themesFollowTheirPalette()
    {
        QFETCH(Brightness::Value, brightness);
        QFETCH(QRgb, inputFill);
        QFETCH(QRgb, chipBackground);
        const bool dark = brightness == Brightness::Dark;
        const ThemePalette palette = dark ? ThemePalette::dark() : ThemePalette::light();
        const ThemeData theme = dark ? AppTheme::dark() : AppTheme::light();
        const ColorScheme &c = theme.colors;

        QCOMPARE(theme.brightness, brightness);
        QCOMPARE(theme.fontFamily, QStringLiteral("Tajawal"));
        QCOMPARE(c.primary, palette.primary);
        QCOMPARE(c.onPrimary, QColor(Qt::white));
        QCOMPARE(c.secondary, palette.secondary);
        QCOMPARE(c.error, palette.error);
        QCOMPARE(c.surface, palette.surface);
        QCOMPARE(c.onSurface, palette.text);
        QCOMPARE(c.onSurfaceVariant, palette.mutedText);
        QCOMPARE(c.outline, palette.border);
        QCOMPARE(c.pageBackground, palette.pageBackground);
        QCOMPARE(c.card, palette.card);
        QCOMPARE(c.inputFill.rgba(), inputFill);
        QCOMPARE(c.chipBackground.rgba(), chipBackground);

        // The parentheses keep the commas inside the braces from being read as separate macro
        // arguments.
        QCOMPARE(theme.textTheme.titleLarge, (TextStyle{20, 700, palette.text}));
        QCOMPARE(theme.textTheme.bodySmall, (TextStyle{12, 400, palette.mutedText}));
        QCOMPARE(theme.textTheme.labelSmall, (TextStyle{11, 500, palette.mutedText}));
        QCOMPARE(theme.textTheme.displayLarge.weight, 900);

        const ComponentThemes &k = theme.components;
        QCOMPARE(k.card.radius, 12.0);
        // The card border is the palette's border colour at half opacity. Colour and alpha are
        // compared separately, since comparing the whole QColor would fail on the alpha. The
        // selected chip below is checked the same way, at 12 percent of the primary colour.
        QCOMPARE(k.card.borderColor.rgb(), palette.border.rgb());
        QCOMPARE(qRound(k.card.borderColor.alphaF() * 100), 50);
        QCOMPARE(k.filledButton.background, palette.primary);
        QCOMPARE(k.outlinedButton.borderColor, palette.border);
        QCOMPARE(k.input.focusedBorderWidth, 1.5);
        QCOMPARE(k.input.floatingLabel, (TextStyle{13, 400, palette.primary}));
        QCOMPARE(k.chip.selectedColor.rgb(), palette.primary.rgb());
        QCOMPARE(qRound(k.chip.selectedColor.alphaF() * 100), 12);
        QCOMPARE(std::pair(k.bottomSheet.topRadius, k.bottomSheet.bottomRadius), std::pair(20.0, 0.0));
    }

    void storedThemeMode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<ThemeModeNotifier::Mode>("mode");
        // A null string means that the test writes no preference at all, which is not the same as
        // storing an empty text.
        QTest::newRow("nothing stored") << QString() << ThemeModeNotifier::System;
        QTest::newRow("light") << "light" << ThemeModeNotifier::Light;
        QTest::newRow("dark") << "dark" << ThemeModeNotifier::Dark;
        QTest::newRow("system") << "system" << ThemeModeNotifier::System;
        // A name that is not recognised falls back to System. The comparison is case-sensitive, so
        // "Dark" in the next row is unknown as well.
        QTest::newRow("unknown name") << "night" << ThemeModeNotifier::System;
        QTest::newRow("names are exact") << "Dark" << ThemeModeNotifier::System;
    }

    void storedThemeMode()
    {
        QFETCH(QString, stored);
        QFETCH(ThemeModeNotifier::Mode, mode);
        TestScope test;
        if (!stored.isNull())
            test.scope().preferences().setText(ThemeModeNotifier::preferenceKey, stored);
        ThemeModeNotifier notifier(test.scope().preferences());
        // The stored value is not read in the constructor, so the notifier reports System until
        // the event loop runs. QTRY_COMPARE below runs the loop and checks again until the mode
        // matches or the time is up.
        QCOMPARE(notifier.mode(), ThemeModeNotifier::System);
        QTRY_COMPARE(notifier.mode(), mode);
    }

    void setModeSwitchesAtOnceAndIsStored()
    {
        TestScope test;
        Preferences &prefs = test.scope().preferences();
        ThemeModeNotifier notifier(prefs);
        QSignalSpy changed(&notifier, &ThemeModeNotifier::modeChanged);
        notifier.setMode(ThemeModeNotifier::Dark);
        QCOMPARE(notifier.mode(), ThemeModeNotifier::Dark);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(prefs.text(ThemeModeNotifier::preferenceKey), QStringLiteral("dark"));
        // 7 is no value of the enum. The call must be ignored, leaving Dark in place.
        notifier.setMode(ThemeModeNotifier::Mode(7));
        QCOMPARE(notifier.mode(), ThemeModeNotifier::Dark);
        QCoreApplication::processEvents(); // the stored mode read after construction agrees
        QCOMPARE(notifier.mode(), ThemeModeNotifier::Dark);
    }

    void activeThemeFollowsModeAndPlatform()
    {
        TestScope test;
        ThemeModeNotifier &mode = test.scope().themeMode();
        ActiveTheme &theme = test.scope().activeTheme();
        QSignalSpy changed(&theme, &ActiveTheme::changed);

        // The mode is still System, so the platform's brightness decides.
        theme.setPlatformBrightness(Brightness::Dark);
        QVERIFY(theme.isDark());
        QCOMPARE(theme.data(), AppTheme::dark());
        theme.setPlatformBrightness(Brightness::Light);
        QVERIFY(!theme.isDark());

        // An explicit mode overrides the platform: the theme stays dark on a light platform, and
        // below it stays light on a dark one.
        mode.setMode(ThemeModeNotifier::Dark);
        QVERIFY(theme.isDark());
        theme.setPlatformBrightness(Brightness::Light);
        QVERIFY(theme.isDark());
        mode.setMode(ThemeModeNotifier::Light);
        theme.setPlatformBrightness(Brightness::Dark);
        QVERIFY(!theme.isDark());
        QCOMPARE(theme.colors(), AppTheme::light().colors);
        // Six setter calls lead to four signals. The platform changes made under an explicit Dark
        // or Light mode leave the resulting theme as it was and are not announced.
        QCOMPARE(changed.size(), 4);
    }

    void storedDarkShowsOnceRead()
    {
        TestScope test;
        test.scope().preferences().setText(ThemeModeNotifier::preferenceKey, QStringLiteral("dark"));
        ActiveTheme &theme = test.scope().activeTheme();
        // Fixes the platform as light, so that a dark theme can come from the stored mode alone.
        theme.setPlatformBrightness(Brightness::Light);
        // No event loop has run yet, so the mode is still System and the light platform shows.
        // Once the stored "dark" is read, the theme has to switch without another call.
        QVERIFY(!theme.isDark());
        QTRY_VERIFY(theme.isDark());
    }
};

LEDROVA_TEST_MAIN(TestTheme)
#include "tst_theme.moc"
