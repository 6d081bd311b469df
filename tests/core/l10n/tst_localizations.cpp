/*
 * Checks how the app chooses between English and Arabic and what it then shows. The text tables,
 * the choice of a display name and the resolving of a language are plain calls run mostly over
 * data rows. A LocaleNotifier starts from the device's languages, takes up the stored choice once
 * the event loop has let it load, and writes a new choice back to the preferences.
 * LanguageInstaller carries the active language on to the application's layout direction and
 * translations.
 */
#include "core/l10n/app_localizations.h"
#include "core/l10n/display_name.h"
#include "core/l10n/language_installer.h"
#include "core/l10n/locale_notifier.h"
#include "core/l10n/supported_locales.h"
#include "core/storage/preferences.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QJSEngine>
#include <QSignalSpy>

#include <optional>

using OptionalText = std::optional<QString>;

// The installer test changes application-wide state, the layout direction and the translations.
// Its last checks see that both are put back, which keeps the other tests independent of the order
// they run in.
class TestLocalizations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Texts must be found by name, not by their English source: payment and paymentVoucher both
    // read "Payment" in English, so a table keyed by source could not give them different Arabic.
    void namedTextsInBothLanguages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("arabic");
        // Same English, different Arabic; same Arabic, different English.
        QTest::newRow("payment") << "payment"
                                 << "Payment"
                                 << "الدفع";
        QTest::newRow("paymentVoucher") << "paymentVoucher"
                                        << "Payment"
                                        << "سند صرف";
        QTest::newRow("journalEntry") << "journalEntry"
                                      << "Journal Entry"
                                      << "قيد يومية";
        QTest::newRow("journalVoucher") << "journalVoucher"
                                        << "Journal"
                                        << "قيد يومية";
        QTest::newRow("first") << "accountingEntryPreview"
                               << "Accounting Entry Preview"
                               << "معاينة القيد المحاسبي";
        QTest::newRow("last") << "voucherItems"
                              << "Voucher Items"
                              << "بنود القيد";
        // The × lies outside ASCII, so this row checks the encoding of the English text as well as
        // the Arabic.
        QTest::newRow("punctuation") << "quantityFirstNote"
                                     << "Total = Unit Price × Quantity."
                                     << "الإجمالي = سعر الوحدة × الكمية.";
        QTest::newRow("lower case") << "suppliersWithDues"
                                    << "suppliers with dues"
                                    << "موردون بمستحقات";
    }

    void namedTextsInBothLanguages()
    {
        QFETCH(QString, name);
        QFETCH(QString, english);
        QFETCH(QString, arabic);
        QCOMPARE(lookupAppLocalizations(QStringLiteral("en")).text(name), english);
        QCOMPARE(lookupAppLocalizations(QStringLiteral("ar")).text(name), arabic);
        // value() hands the text out as a QVariant and must agree with text().
        QCOMPARE(lookupAppLocalizations(QStringLiteral("ar")).value(name).toString(), arabic);
    }

    void everyNamedTextHasAnArabicForm()
    {
        const QStringList names = AppLocalizations::names();
        // The count is pinned, so adding or removing a named text means changing this number too.
        QCOMPARE(names.size(), 77);
        // A set drops repeated names, so it would come out smaller than the list if one name stood
        // twice.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        const AppLocalizations &english = lookupAppLocalizations(QStringLiteral("en"));
        const AppLocalizations &arabic = lookupAppLocalizations(QStringLiteral("ar"));
        for (const QString &name : names) {
            QVERIFY2(!english.text(name).isEmpty(), qPrintable(name));
            // No Arabic form equals its English source, so an equal one was never translated.
            QVERIFY2(arabic.text(name) != english.text(name), qPrintable(name));
        }
    }

    void items_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("arabic");
        // Zero takes the plural form in both languages.
        QTest::newRow("none") << 0 << "0 items"
                              << "0 منتجات";
        // Arabic writes one as a word after the noun, with no digit, so the count cannot simply be
        // put in front.
        QTest::newRow("one") << 1 << "1 item"
                             << "منتج واحد";
        QTest::newRow("three") << 3 << "3 items"
                               << "3 منتجات";
        // No thousands separator in either language, and the Arabic text keeps the digits 0 to 9.
        QTest::newRow("no grouping") << 12345 << "12345 items"
                                     << "12345 منتجات";
    }

    void items()
    {
        QFETCH(int, count);
        QFETCH(QString, english);
        QFETCH(QString, arabic);
        QCOMPARE(lookupAppLocalizations(QStringLiteral("en")).items(count), english);
        QCOMPARE(lookupAppLocalizations(QStringLiteral("ar")).items(count), arabic);
    }

    void lookupByLanguageCodeAlone()
    {
        AppLocalizations &arabic = lookupAppLocalizations(QStringLiteral("ar"));
        // Compares addresses: a locale with a region leads to the very same table as the bare
        // code, so the region plays no part.
        QCOMPARE(&lookupAppLocalizations(QLocale(QStringLiteral("ar_SA"))), &arabic);
        QCOMPARE(arabic.localeName(), QStringLiteral("ar"));
        QVERIFY(!arabic.isEnglish());
        QVERIFY(lookupAppLocalizations(QLocale(QStringLiteral("en_GB"))).isEnglish());
        // Caught by hand because the message is checked as well as the type. QFAIL is reached only
        // if the lookup returns.
        try {
            lookupAppLocalizations(QStringLiteral("fr"));
            QFAIL("an unsupported locale was accepted");
        } catch (const std::invalid_argument &error) {
            // The message must quote the refused code, so a failure tells which language was asked
            // for.
            QVERIFY(QString::fromUtf8(error.what()).contains(QLatin1String("\"fr\"")));
        }
    }

    void tablesRefuseWrites()
    {
        AppLocalizations &english = lookupAppLocalizations(QStringLiteral("en"));
        // Callers share one table per language and get it by non-const reference, so a write that
        // took hold would change the text for all of them.
        english.setProperty("save", QStringLiteral("Changed"));
        QCOMPARE(english.text(QStringLiteral("save")), QStringLiteral("Save"));
    }

    // The Arabic name as QML hands it over (a JS value) and as C++ holds it.
    void displayName_data()
    {
        // nameAr holds JavaScript source, not the name itself: the inner quotes make a string,
        // while null and undefined are left bare to evaluate to those values.
        QTest::addColumn<QString>("nameAr");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QString>("shown");
        QTest::newRow("right to left, Arabic name") << "'صندوق'" << true << "صندوق";
        QTest::newRow("left to right, Arabic name") << "'صندوق'" << false << "Box";
        QTest::newRow("right to left, null") << "null" << true << "Box";
        QTest::newRow("right to left, undefined") << "undefined" << true << "Box";
        QTest::newRow("right to left, empty") << "''" << true << "Box";
        // A name of blanks alone counts as none, although the next row shows that a real name is
        // not trimmed.
        QTest::newRow("right to left, blanks") << "'  '" << true << "Box";
        QTest::newRow("right to left, padded Arabic name kept as stored") << "' صندوق'" << true << " صندوق";
    }

    void displayName()
    {
        QFETCH(QString, nameAr);
        QFETCH(bool, rightToLeft);
        QFETCH(QString, shown);
        QJSEngine engine;
        // undefined becomes an invalid QVariant and null a valid one that holds a null, so the two
        // rows take different ways into the same fallback.
        const QVariant fromQml = engine.evaluate(nameAr).toVariant();
        const QString box = QStringLiteral("Box");
        QCOMPARE(DisplayName::of(box, fromQml, rightToLeft), shown);
        // hasArabic is compared with the right-to-left result whatever the row's direction. This
        // works because no Arabic name here equals "Box", so any other result means the Arabic
        // name was used.
        QCOMPARE(DisplayName::hasArabic(fromQml), DisplayName::of(box, fromQml, true) != box);

        // Both undefined and null become an empty optional, and the C++ overload must then give
        // the same text as the QML one.
        const OptionalText stored =
            fromQml.isValid() && !fromQml.isNull() ? OptionalText(fromQml.toString()) : std::nullopt;
        QCOMPARE(DisplayName::of(box, stored, rightToLeft), shown);
    }

    void resolvesTheActiveLanguage_data()
    {
        QTest::addColumn<OptionalText>("chosen");
        QTest::addColumn<QStringList>("device");
        QTest::addColumn<QString>("active");
        // French is not supported and no choice is stored, so Arabic is the fallback.
        QTest::newRow("device French") << OptionalText() << QStringList{"fr-FR", "fr"} << "ar";
        QTest::newRow("device English") << OptionalText() << QStringList{"en-US"} << "en";
        QTest::newRow("device Arabic region") << OptionalText() << QStringList{"ar-EG"} << "ar";
        // The device's order decides: de is passed over, en-GB matches by its language alone, and
        // ar comes too late.
        QTest::newRow("first supported in order") << OptionalText() << QStringList{"de", "en-GB", "ar"} << "en";
        // An empty list falls back to Arabic, as a list without a supported language does.
        QTest::newRow("no device languages") << OptionalText() << QStringList{} << "ar";
        QTest::newRow("chosen wins") << OptionalText("en") << QStringList{"ar"} << "en";
        QTest::newRow("chosen Arabic") << OptionalText("ar") << QStringList{"en"} << "ar";
    }

    void resolvesTheActiveLanguage()
    {
        QFETCH(OptionalText, chosen);
        QFETCH(QStringList, device);
        QFETCH(QString, active);
        QCOMPARE(SupportedLocales::resolve(chosen, device), active);
    }

    void firstStartFollowsTheDevice_data()
    {
        QTest::addColumn<QStringList>("device");
        QTest::addColumn<QString>("active");
        QTest::newRow("French device shows Arabic") << QStringList{"fr-FR"} << "ar";
        QTest::newRow("English device") << QStringList{"en-US"} << "en";
    }

    void firstStartFollowsTheDevice()
    {
        QFETCH(QStringList, device);
        QFETCH(QString, active);
        TestScope test;
        // The device's languages are passed in, so the result does not depend on the machine
        // running the test.
        LocaleNotifier notifier(test.scope().preferences(), device);
        QSignalSpy loaded(&notifier, &LocaleNotifier::isLoadedChanged);
        // Loading must not finish in the constructor; it completes only once loaded.wait() runs
        // the event loop.
        QVERIFY(!notifier.isLoaded());
        QVERIFY(loaded.wait());
        QVERIFY(notifier.isLoaded());
        // locale() holds only an explicit choice and stays empty here, while activeLanguage() is
        // always resolved to a language.
        QCOMPARE(notifier.locale(), std::nullopt);
        QCOMPARE(notifier.activeLanguage(), active);
        QCOMPARE(notifier.isRtl(), active == QLatin1String("ar"));
    }

    void storedChoiceAppliesOnceRead()
    {
        TestScope test;
        test.scope().preferences().setText(LocaleNotifier::preferenceKey, QStringLiteral("ar"));
        // The device asks for English against the stored Arabic, so the switch from one to the
        // other can be seen.
        LocaleNotifier notifier(test.scope().preferences(), {QStringLiteral("en-US")});
        QSignalSpy changed(&notifier, &LocaleNotifier::activeLanguageChanged);
        // Until the stored choice has been read, the notifier goes by the device alone.
        QCOMPARE(notifier.locale(), std::nullopt);
        QCOMPARE(notifier.activeLanguage(), QStringLiteral("en"));

        QTRY_VERIFY(notifier.isLoaded());
        QCOMPARE(notifier.locale(), OptionalText("ar"));
        QCOMPARE(notifier.activeLanguage(), QStringLiteral("ar"));
        QVERIFY(notifier.isRtl());
        // One signal for the one step from en to ar; loading must not announce anything further.
        QCOMPARE(changed.size(), 1);
    }

    void unknownStoredLanguageIsIgnored()
    {
        TestScope test;
        // Stored directly through the preferences, since setLocale refuses a language that is not
        // supported.
        test.scope().preferences().setText(LocaleNotifier::preferenceKey, QStringLiteral("fr"));
        LocaleNotifier notifier(test.scope().preferences(), {QStringLiteral("en-US")});
        QTRY_VERIFY(notifier.isLoaded());
        // The unsupported value counts as no choice at all, so the device's English applies rather
        // than the Arabic fallback.
        QCOMPARE(notifier.locale(), std::nullopt);
        QCOMPARE(notifier.activeLanguage(), QStringLiteral("en"));
    }

    void setLocaleSwitchesAtOnceAndIsStored()
    {
        TestScope test;
        Preferences &prefs = test.scope().preferences();
        {
            // A French device starts out in Arabic, so choosing English below is a real change and
            // must signal once.
            LocaleNotifier notifier(prefs, {QStringLiteral("fr")});
            QTRY_VERIFY(notifier.isLoaded());
            QSignalSpy changed(&notifier, &LocaleNotifier::activeLanguageChanged);
            notifier.setLocale(QStringLiteral("en"));
            // Checked without running the event loop: the switch has to happen inside setLocale.
            QCOMPARE(changed.size(), 1);
            QCOMPARE(notifier.locale(), OptionalText("en"));
            QVERIFY(!notifier.isRtl());

            // An unsupported language leaves the earlier choice standing; it does not clear it.
            notifier.setLocale(QStringLiteral("de"));
            QCOMPARE(notifier.locale(), OptionalText("en"));
        }
        // The first notifier is gone by now, so the value can only come from the preferences.
        QCOMPARE(prefs.optionalText(LocaleNotifier::preferenceKey), OptionalText("en"));
        // The device alone would give Arabic again, so English here proves that the stored choice
        // was read.
        LocaleNotifier nextStart(prefs, {QStringLiteral("fr")});
        QTRY_VERIFY(nextStart.isLoaded());
        QCOMPARE(nextStart.activeLanguage(), QStringLiteral("en"));
    }

    void installerFollowsTheLanguageAndUndoesItself()
    {
        // A translation is found by context and source together, so both must match the catalogue
        // exactly; otherwise translate() returns the source unchanged.
        const char *context = "NotBuiltPage";
        const char *source = "This screen is not built yet";
        TestScope test;
        LocaleNotifier &locale = test.scope().locale();
        QTRY_VERIFY(locale.isLoaded());
        {
            // The block ends the installer's life before the test scope's, so its clean-up can be
            // checked below.
            LanguageInstaller installer(locale);
            QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
            // English has no separate text here: it shows because the source comes back
            // untranslated.
            QCOMPARE(QCoreApplication::translate(context, source), QString::fromUtf8(source));

            locale.setLocale(QStringLiteral("ar"));
            QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
            QCOMPARE(QCoreApplication::translate(context, source), QStringLiteral("هذه الشاشة لم تُبنَ بعد"));
            // Qt's own texts come in Arabic too.
            QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel"));

            // Going back to English must take the Arabic translation out again, not merely stop
            // adding to it.
            locale.setLocale(QStringLiteral("en"));
            QCOMPARE(QCoreApplication::translate(context, source), QString::fromUtf8(source));
            // Leaves Arabic active when the installer is destroyed. Without this the checks after
            // the block would pass even if its destructor undid nothing.
            locale.setLocale(QStringLiteral("ar"));
        }
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QCOMPARE(QCoreApplication::translate(context, source), QString::fromUtf8(source));
    }
};

LEDROVA_TEST_MAIN(TestLocalizations)
#include "tst_localizations.moc"
