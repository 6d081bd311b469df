/*
 * Checks how numbers and dates become text and how typed text becomes numbers again, together with
 * the local zone and the payload text that carry such values. Most tests are tables: a data slot
 * fills rows of input and expected text, and the slot of the same name runs once for each row.
 * Formatters takes no language argument, so tests that depend on one set it on the scope's locale
 * first. The zone test changes TZ for the whole process and has to set it again before it compares
 * anything.
 */
#include "core/l10n/language_installer.h"
#include "core/l10n/locale_notifier.h"
#include "core/utils/date_text.h"
#include "core/utils/formatters.h"
#include "core/utils/line_texts.h"
#include "core/utils/local_zone.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "core/utils/payload_writer.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QTimeZone>

#include <cmath>
#include <ctime>
#include <limits>
#include <optional>

// Qt Test pairs a slot with its rows by name alone: amount() is fed by amount_data(). Renaming one
// without the other leaves QFETCH with no data, and so does a column name that differs between the
// two.
class TestFormatters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The cart's and the returns' quantities, amounts of one unit and unit badges.
    void aLinesNumbersAreWrittenOneWay_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("badge"); // empty: the base unit
        QTest::addColumn<QString>("unitAmount");
        const auto row = [](const char *name, double value, const char *quantity, const char *badge,
                            const char *unitAmount) {
            QTest::newRow(name) << value << QString::fromLatin1(quantity) << QString::fromLatin1(badge)
                                << QString::fromLatin1(unitAmount);
        };
        // A whole quantity has no decimals while the badge keeps one: 3 gives "3" but "x3.0".
        row("whole", 3.0, "3", "x3.0", "3.00");
        row("a half", 1.5, "1.50", "x1.5", "1.50");
        row("a third", 0.333, "0.33", "x0.333", "0.333");
        row("twelve", 12.0, "12", "x12.0", "12.00");
        // The three texts differ in precision: the quantity is rounded to two decimals, the badge
        // has every digit needed to read the same double back, and the unit amount stops at six
        // decimals, 0.083333.
        row("one twelfth", 1.0 / 12, "0.08", "x0.08333333333333333", "0.083333");
        row("one", 1.0, "1", "", "1.00");
        // Two decimals would show this share as 0.00, so the unit amount goes on to the fourth
        // decimal, where the value ends.
        row("a gram's share", 0.0024, "0.00", "x0.0024", "0.0024");
        row("thousands", 1234.5, "1234.50", "x1234.5", "1234.50");
    }

    void aLinesNumbersAreWrittenOneWay()
    {
        QFETCH(double, value);
        QFETCH(QString, quantity);
        QFETCH(QString, badge);
        QCOMPARE(linetext::quantity(value), quantity);
        // value_or() turns a missing badge into empty text, which is what the row for a factor of
        // 1 expects.
        QCOMPARE(linetext::factorBadge(value).value_or(QString()), badge);
        // QTEST fetches the expected column of the current row by itself, so unitAmount needs no
        // QFETCH above.
        QTEST(linetext::unitAmount(value), "unitAmount");
    }

    void amount_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("expected");
        // 0.125 is exact in binary and so a true tie: rounding halves to even would give 0.12.
        QTest::newRow("half rounds up") << 0.125 << 2 << ""
                                        << "0.13";
        QTest::newRow("negative half away from zero") << -0.5 << 0 << ""
                                                      << "-1";
        // Rounding halves to even would give 2 here.
        QTest::newRow("positive half away from zero") << 2.5 << 0 << ""
                                                      << "3";
        QTest::newRow("million") << 1000000.0 << 2 << ""
                                 << "1,000,000.00";
        QTest::newRow("large keeps grouping") << 12345678.9 << 2 << ""
                                              << "12,345,678.90";
        QTest::newRow("plain") << 1234.5 << 2 << ""
                               << "1,234.50";
        QTest::newRow("whole") << 1234.5 << 0 << ""
                               << "1,235";
        QTest::newRow("symbol") << 1234.5 << 2 << "S"
                                << "S1,234.50";
        // The order is minus, symbol, digits. compactAmount() puts the symbol first instead.
        QTest::newRow("minus before symbol") << -1234.5 << 2 << "S"
                                             << "-S1,234.50";
        QTest::newRow("symbol whole") << -1234.5 << 0 << "SAR "
                                      << "-SAR 1,235";
        QTest::newRow("zero") << 0.0 << 2 << ""
                              << "0.00";
        QTest::newRow("below three digits") << 999.0 << 2 << ""
                                            << "999.00";
        // The sign depends on the rounded digits, not on the value: once they are all zero the
        // minus goes.
        QTest::newRow("rounds to nothing, no minus") << -0.001 << 2 << ""
                                                     << "0.00";
        QTest::newRow("three decimals") << 0.0625 << 3 << ""
                                        << "0.063";
        // Above 2^53, about 9.007e15, neighbouring doubles are 2 or more apart, so no cents can be
        // left, yet every digit must still be written out.
        QTest::newRow("beyond 2^53") << 1.0e16 << 2 << ""
                                     << "10,000,000,000,000,000.00";
        // Written halves round up in magnitude, whatever the nearest double is.
        QTest::newRow("1.005 stored below its half") << 1.005 << 2 << ""
                                                     << "1.01";
        // The nearest double to 2.675 is about 2.67499999999999982, so rounding the stored value
        // would give 2.67. The result follows the decimal text 2.675, whose last 5 goes up.
        QTest::newRow("2.675 stored below its half") << 2.675 << 2 << ""
                                                     << "2.68";
        QTest::newRow("10.005 stored above its half") << 10.005 << 2 << ""
                                                      << "10.01";
        QTest::newRow("1.015 stored below its half") << 1.015 << 2 << ""
                                                     << "1.02";
        QTest::newRow("0.285") << 0.285 << 2 << ""
                               << "0.29";
        QTest::newRow("negative 1.005") << -1.005 << 2 << ""
                                        << "-1.01";
        QTest::newRow("negative 2.675 with symbol") << -2.675 << 2 << "S"
                                                    << "-S2.68";
        // The counterpart of 1.005: the third decimal is 4, so it goes down. Adding a small amount
        // before rounding, to lift the halves stored too low, could break this row.
        QTest::newRow("below a half stays down") << 1.0049999 << 2 << ""
                                                 << "1.00";
        // The carry runs through every digit, adds one in front and so starts a new group.
        QTest::newRow("carry through nines") << 999999.995 << 2 << ""
                                             << "1,000,000.00";
        QTest::newRow("large half") << 1234567.125 << 2 << ""
                                    << "1,234,567.13";
        // This is 2^52 - 0.5, in the highest range where a double can still hold a half. Rounding
        // it up gives 2^52 exactly.
        QTest::newRow("large half, no decimals") << 4503599627370495.5 << 0 << ""
                                                 << "4,503,599,627,370,496";
        // Neither this value nor its count of cents fits a 64-bit integer, which ends near
        // 9.22e18.
        QTest::newRow("1e21") << 1.0e21 << 2 << ""
                              << "1,000,000,000,000,000,000,000.00";
        QTest::newRow("smallest half at 2") << 0.005 << 2 << ""
                                            << "0.01";
        QTest::newRow("negative smallest half") << -0.005 << 2 << ""
                                                << "-0.01";
        // The first dropped digit is the 0 in the third place; the 4 behind it has no say.
        QTest::newRow("far below the last place") << 0.0004 << 2 << ""
                                                  << "0.00";
        // The leading digit is a 5, but it stands in the 300th decimal place. Rounding has to go
        // by the place of a digit and not by the first digit that is not zero.
        QTest::newRow("tiny") << 5.0e-300 << 2 << ""
                              << "0.00";
    }

    void amount()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, symbol);
        QFETCH(QString, expected);
        QCOMPARE(Formatters::amount(value, decimals, symbol), expected);
    }

    // Without further arguments an amount has two decimals and no symbol.
    void amountDefaults() { QCOMPARE(Formatters::amount(1234.5), QStringLiteral("1,234.50")); }

    void compactAmount_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("under a thousand") << "" << 999.0 << "999";
        QTest::newRow("a thousand") << "S" << 1000.0 << "S1.0K";
        QTest::newRow("a million") << "" << 1000000.0 << "1.0M";
        // 1250 / 1000 is exactly 1.25, a tie that goes up to 1.3.
        QTest::newRow("half up in K") << "" << 1250.0 << "1.3K";
        QTest::newRow("millions") << "" << 2500000.0 << "2.5M";
        QTest::newRow("negative") << "" << -1500.0 << "-1.5K";
        // The symbol is put before the finished number, sign included, so the minus follows it:
        // "S-1.5K", where amount() would begin with "-S".
        QTest::newRow("minus after symbol") << "S" << -1500.0 << "S-1.5K";
        // The unit is chosen from the value before rounding: 999.5 is below 1000 and gets no K,
        // then rounds to 1000.
        QTest::newRow("rounds up to a thousand") << "" << 999.5 << "1000";
        // The same at the next step: 999999 is below a million, so it is divided by 1000 and
        // 999.999 becomes "1000.0K", not "1.0M".
        QTest::newRow("stays in K") << "" << 999999.0 << "1000.0K";
        QTest::newRow("zero") << "" << 0.0 << "0";
        // M is the largest unit here, so a billion goes on counting in millions: 1234.56789
        // becomes 1234.6, without a comma.
        QTest::newRow("no grouping in M") << "" << 1234567890.0 << "1234.6M";
        // 1150 / 1000 is stored just below 1.15, so this half too is rounded as it is written and
        // not as it is stored.
        QTest::newRow("written half in K") << "" << 1150.0 << "1.2K";
        QTest::newRow("written half in M") << "" << 1050000.0 << "1.1M";
        QTest::newRow("whole half") << "" << -2.5 << "-3";
    }

    void compactAmount()
    {
        QFETCH(QString, symbol);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(Formatters::compactAmount(symbol, value), expected);
    }

    // Dates take the screen language's digits: Latin in English, Arabic-Indic in Arabic.
    void datesUseTheLanguagesDigits_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("dateTime");
        QTest::addColumn<QString>("time");
        const QDateTime jan5(QDate(2026, 1, 5), QTime(9, 7));
        const QDateTime dec13(QDate(2026, 12, 13), QTime(14, 5));
        const QDateTime midnight(QDate(2026, 12, 13), QTime(0, 0));
        QTest::newRow("ar leading zeros") << "ar" << jan5 << "٢٠٢٦/٠١/٠٥"
                                          << "٢٠٢٦/٠١/٠٥ ٠٩:٠٧"
                                          << "٠٩:٠٧:٠٠";
        QTest::newRow("ar afternoon") << "ar" << dec13 << "٢٠٢٦/١٢/١٣"
                                      << "٢٠٢٦/١٢/١٣ ١٤:٠٥"
                                      << "١٤:٠٥:٠٠";
        QTest::newRow("ar midnight") << "ar" << midnight << "٢٠٢٦/١٢/١٣"
                                     << "٢٠٢٦/١٢/١٣ ٠٠:٠٠"
                                     << "٠٠:٠٠:٠٠";
        QTest::newRow("en leading zeros") << "en" << jan5 << "2026/01/05"
                                          << "2026/01/05 09:07"
                                          << "09:07:00";
        QTest::newRow("en afternoon") << "en" << dec13 << "2026/12/13"
                                      << "2026/12/13 14:05"
                                      << "14:05:00";
        // The date-time's own fields, not converted to another zone.
        QTest::newRow("own offset") << "ar"
                                    << QDateTime(QDate(2026, 12, 31), QTime(23, 30), Qt::OffsetFromUTC, 3 * 3600)
                                    << "٢٠٢٦/١٢/٣١"
                                    << "٢٠٢٦/١٢/٣١ ٢٣:٣٠"
                                    << "٢٣:٣٠:٠٠";
        // An invalid date-time gives empty text from all three functions.
        QTest::newRow("invalid") << "en" << QDateTime() << ""
                                 << ""
                                 << "";
    }

    void datesUseTheLanguagesDigits()
    {
        QFETCH(QString, language);
        QFETCH(QDateTime, at);
        QFETCH(QString, date);
        QFETCH(QString, dateTime);
        QFETCH(QString, time);
        TestScope test;
        // The installer is made before the language is set, so it is in place when the locale
        // changes, and it lives until the three texts have been compared.
        LanguageInstaller installer(test.scope().locale());
        test.scope().locale().setLocale(language);
        QCOMPARE(Formatters::date(at), date);
        QCOMPARE(Formatters::dateTime(at), dateTime);
        QCOMPARE(Formatters::time(at), time);
    }

    void plainNumberIsTheShortestTextThatReadsBack_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 12.0 << "12.0";
        QTest::newRow("half") << 2.5 << "2.5";
        QTest::newRow("zero") << 0.0 << "0.0";
        // The sign of zero is kept here, while count() and amount() drop it.
        QTest::newRow("negative zero") << -0.0 << "-0.0";
        QTest::newRow("negative") << -1.25 << "-1.25";
        // The sum is not the double nearest to 0.3. It takes 17 significant digits to tell the two
        // apart; with 16 the text would read back as 0.3.
        QTest::newRow("binary fraction") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("large whole") << 1e20 << "100000000000000000000.0";
        QTest::newRow("no exponent from 1e21") << 1e21 << "1000000000000000000000.0";
        QTest::newRow("small") << 0.000001 << "0.000001";
        // Small values are written out with their zeros too: 1.5e-7 has its 1 in the seventh
        // decimal place.
        QTest::newRow("below 1e-6") << 1.5e-7 << "0.00000015";
        QTest::newRow("not a number") << std::nan("") << "NaN";
        QTest::newRow("infinity") << -std::numeric_limits<double>::infinity() << "-Infinity";
    }

    void plainNumberIsTheShortestTextThatReadsBack()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(Formatters::plainNumber(value), expected);
        // NaN and the infinities have a text but no way back, since parseNumber() refuses those
        // words. For finite values the comparison is exact, with no tolerance wanted.
        if (std::isfinite(value))
            QCOMPARE(parseNumber(expected), value);
    }

    // Large counts and amounts, in both languages, as a shop of 100,000 sales shows them: Latin
    // digits, never in exponent form (QString::number, QVariant and QML's arg() write 100,000 as
    // "1e+05" and round 123,456,789.5 to six digits).
    void countsAndAmountsNeverShowAnExponent_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("amount");
        // Pointers to literals and a plain double let the table below be constexpr; the texts
        // become QString only when the rows are added.
        struct Case
        {
            const char *name;
            double value;
            const char *count;
            const char *amount;
        };
        static constexpr Case cases[] = {
            {"round hundred thousand", 100'000, "100000", "100,000.00"},
            {"orders of a big shop", 100'043, "100043", "100,043.00"},
            {"a million", 1'000'000, "1000000", "1,000,000.00"},
            {"short round", 1'200'000, "1200000", "1,200,000.00"},
            {"above six digits with cents", 123'456'789.5, "123456789.5", "123,456,789.50"},
            {"a billion and a cent", 1'000'000'000.01, "1000000000.01", "1,000,000,000.01"},
            {"ten to the fifteenth", 1e15, "1000000000000000", "1,000,000,000,000,000.00"},
            {"negative million", -1'000'000, "-1000000", "-1,000,000.00"},
            {"small fraction", 0.00001, "0.00001", "0.00"},
            {"negative zero", -0.0, "0", "0.00"},
        };
        for (const char *language : {"en", "ar"}) {
            // Ten cases in two languages make twenty rows. The language is part of the row name,
            // as in "ar a million", so a failure tells which one it was, and both languages share
            // the same expected texts.
            for (const Case &c : cases)
                QTest::addRow("%s %s", language, c.name)
                    << QString::fromLatin1(language) << c.value << QString::fromLatin1(c.count)
                    << QString::fromLatin1(c.amount);
        }
    }

    void countsAndAmountsNeverShowAnExponent()
    {
        QFETCH(QString, language);
        QFETCH(double, value);
        QFETCH(QString, count);
        QFETCH(QString, amount);
        TestScope test;
        LanguageInstaller installer(test.scope().locale());
        test.scope().locale().setLocale(language);
        QCOMPARE(Formatters::count(value), count);
        QCOMPARE(Formatters::amount(value), amount);
        // count() writes negative zero as "0", which reads back as 0.0. As -0.0 == 0 holds, the
        // condition picks 0.0 for that row; the others must come back exactly, even 0.00001.
        QCOMPARE(parseNumber(count), value == 0 ? 0.0 : value);
        // An exponent would show as a small e. The compact form may end in K or M, as 123456789.5
        // does with "123.5M", and still passes.
        for (const QString &text : {Formatters::count(value), Formatters::amount(value),
                                    Formatters::compactAmount(QString(), value), Formatters::plainNumber(value)})
            QVERIFY2(!text.contains(QLatin1Char('e')), qPrintable(text));
    }

    void parseNumberRefusesWhatIsNoFiniteNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("expected");
        QTest::newRow("plain") << "2.5" << std::optional<double>(2.5);
        QTest::newRow("spaces") << "  12 " << std::optional<double>(12);
        QTest::newRow("sign") << "-3" << std::optional<double>(-3);
        // Exponent form is refused even where the value is finite and small.
        QTest::newRow("exponent") << "1e3" << std::optional<double>();
        QTest::newRow("exponent of a grouped number") << "1,000e3" << std::optional<double>();
        QTest::newRow("Arabic-Indic digits") << "٥٠٠" << std::optional<double>(500);
        QTest::newRow("Arabic-Indic with the Arabic point") << "١٢٫٥" << std::optional<double>(12.5);
        // Arabic text has its own separators: the first sign here groups thousands and the second
        // is the decimal point.
        QTest::newRow("Arabic-Indic grouped") << "١٬٢٣٤٫٥" << std::optional<double>(1234.5);
        QTest::newRow("Eastern Arabic-Indic digits") << "۳۰۰" << std::optional<double>(300);
        // Digits are read one by one whatever their set, so one number may mix three of them.
        QTest::newRow("mixed digit sets") << "1٢۳" << std::optional<double>(123);
        QTest::newRow("a second point") << "1.2.3" << std::optional<double>();
        QTest::newRow("a sign alone") << "-" << std::optional<double>();
        QTest::newRow("a point alone") << "." << std::optional<double>();
        QTest::newRow("hexadecimal") << "0x10" << std::optional<double>();
        QTest::newRow("leading point") << ".5" << std::optional<double>(0.5);
        QTest::newRow("empty") << "" << std::optional<double>();
        QTest::newRow("blank") << "   " << std::optional<double>();
        QTest::newRow("letters") << "12abc" << std::optional<double>();
        QTest::newRow("the app's grouping") << "1,000" << std::optional<double>(1000);
        QTest::newRow("grouped with decimals") << "-1,234,567.50" << std::optional<double>(-1234567.5);
        // A comma counts only as a thousands separator with exactly three digits in each group
        // after it, so "1,000" is 1000 while two or four digits are refused.
        QTest::newRow("a group of two") << "12,34" << std::optional<double>();
        QTest::newRow("a group of four") << "1,0000" << std::optional<double>();
        QTest::newRow("a comma first") << ",100" << std::optional<double>();
        // Refused rather than guessed: dropping the comma would make it 15, reading it as a point
        // 1.5.
        QTest::newRow("a comma as the point") << "1,5" << std::optional<double>();
        QTest::newRow("nan") << "nan" << std::optional<double>();
        QTest::newRow("NaN") << "NaN" << std::optional<double>();
        QTest::newRow("inf") << "inf" << std::optional<double>();
        QTest::newRow("-Infinity") << "-Infinity" << std::optional<double>();
        QTest::newRow("overflows to infinity") << "1e400" << std::optional<double>();
    }

    void parseNumberRefusesWhatIsNoFiniteNumber()
    {
        QFETCH(QString, text);
        // An empty optional equals only another empty one, so a refused text cannot pass as 0.
        QFETCH(std::optional<double>, expected);
        QCOMPARE(parseNumber(text), expected);
    }

    // The limits of typed numbers: what cannot be right is refused with its reason, never
    // stored as 0 or as typed.
    void numberChecksRefuseWhatCannotBeRight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("amount");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("whole");
        QTest::addColumn<int>("quantity");
        using N = NumberCheck;
        // A blank field is no problem for any of the four checks; whether a value is required is
        // not theirs to say.
        QTest::newRow("empty") << "  " << int(N::NoProblem) << int(N::NoProblem) << int(N::NoProblem)
                               << int(N::NoProblem);
        QTest::newRow("0") << "0" << int(N::NoProblem) << int(N::NoProblem) << int(N::NoProblem) << int(N::NoProblem);
        QTest::newRow("12.5") << " 12.5 " << int(N::NoProblem) << int(N::NoProblem) << int(N::NotWhole)
                              << int(N::NoProblem);
        QTest::newRow("100") << "100" << int(N::NoProblem) << int(N::NoProblem) << int(N::NoProblem)
                             << int(N::NoProblem);
        // The percent limit includes 100 itself, and anything above it is refused, however little.
        QTest::newRow("100.01") << "100.01" << int(N::NoProblem) << int(N::AboveHundred) << int(N::NotWhole)
                                << int(N::NoProblem);
        // Amounts and percentages refuse a negative number, while whole numbers and quantities
        // accept it.
        QTest::newRow("-5") << "-5" << int(N::Negative) << int(N::Negative) << int(N::NoProblem) << int(N::NoProblem);
        // The whole number check has one answer for letters and for fractions: NotWhole.
        QTest::newRow("abc") << "abc" << int(N::NotANumber) << int(N::NotANumber) << int(N::NotWhole)
                             << int(N::NotANumber);
        // The limit of 1e12 is itself allowed.
        QTest::newRow("1e12") << "1000000000000" << int(N::NoProblem) << int(N::AboveHundred) << int(N::NoProblem)
                              << int(N::NoProblem);
        // Half above the limit, and also a fraction: the whole number check answers TooLarge and
        // not NotWhole, so size comes before wholeness.
        QTest::newRow("above 1e12") << "1000000000000.5" << int(N::TooLarge) << int(N::AboveHundred) << int(N::TooLarge)
                                    << int(N::TooLarge);
        QTest::newRow("twenty nines") << "99999999999999999999" << int(N::TooLarge) << int(N::AboveHundred)
                                      << int(N::TooLarge) << int(N::TooLarge);
        // Size goes by magnitude and comes before the sign: -10000000000000 is TooLarge as an
        // amount, not Negative.
        QTest::newRow("-1e13") << "-10000000000000" << int(N::TooLarge) << int(N::AboveHundred) << int(N::TooLarge)
                               << int(N::TooLarge);
        QTest::newRow("exponent is no number")
            << "1e9" << int(N::NotANumber) << int(N::NotANumber) << int(N::NotWhole) << int(N::NotANumber);
        QTest::newRow("comma as the point")
            << "1,5" << int(N::NotANumber) << int(N::NotANumber) << int(N::NotWhole) << int(N::NotANumber);
        QTest::newRow("Arabic-Indic 300")
            << "٣٠٠" << int(N::NoProblem) << int(N::AboveHundred) << int(N::NoProblem) << int(N::NoProblem);
        QTest::newRow("Eastern Arabic-Indic 3")
            << "۳" << int(N::NoProblem) << int(N::NoProblem) << int(N::NoProblem) << int(N::NoProblem);
    }

    void numberChecksRefuseWhatCannotBeRight()
    {
        QFETCH(QString, text);
        // The results are cast to int to match the int columns, as QTEST needs both sides to have
        // the same type.
        QTEST(int(NumberCheck::amount(text)), "amount");
        QTEST(int(NumberCheck::percent(text)), "percent");
        QTEST(int(NumberCheck::wholeNumber(text)), "whole");
        QTEST(int(NumberCheck::quantity(text)), "quantity");
        QFETCH(int, amount);
        // The message and the code must agree: text is given exactly when there is a problem.
        QCOMPARE(NumberCheck::amountError(text).isEmpty(), amount == NumberCheck::NoProblem);
    }

    // A whole number 0 or more (a reorder level, days) is read whatever its digits, and what
    // is not one is refused with its reason, never read as 0.
    void wholeNumbersAtLeastZero_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("problem");
        QTest::addColumn<std::optional<qint64>>("value");
        using N = NumberCheck;
        // No problem and yet no value: a caller has to handle the empty optional even after the
        // check has passed.
        QTest::newRow("empty") << " " << int(N::NoProblem) << std::optional<qint64>();
        QTest::newRow("0") << "0" << int(N::NoProblem) << std::optional<qint64>(0);
        QTest::newRow("spaces and a sign") << " +42 " << int(N::NoProblem) << std::optional<qint64>(42);
        QTest::newRow("Arabic-Indic 12") << "١٢" << int(N::NoProblem) << std::optional<qint64>(12);
        QTest::newRow("Eastern Arabic-Indic 30") << "۳۰" << int(N::NoProblem) << std::optional<qint64>(30);
        QTest::newRow("1e12") << "1000000000000" << int(N::NoProblem) << std::optional<qint64>(1000000000000);
        // wholeOf() does not judge the sign. It reads -5 although wholeAtLeastZero() refuses it,
        // so a value alone does not mean that the text was accepted.
        QTest::newRow("negative") << "-5" << int(N::Negative) << std::optional<qint64>(-5);
        QTest::newRow("a fraction") << "1.5" << int(N::NotWhole) << std::optional<qint64>();
        QTest::newRow("an exponent") << "1e9" << int(N::NotWhole) << std::optional<qint64>();
        QTest::newRow("letters") << "abc" << int(N::NotWhole) << std::optional<qint64>();
        // Beyond the limit nothing is read, neither a clipped nor a wrapped number.
        QTest::newRow("beyond 1e12") << "99999999999999999999" << int(N::TooLarge) << std::optional<qint64>();
    }

    void wholeNumbersAtLeastZero()
    {
        QFETCH(QString, text);
        QTEST(int(NumberCheck::wholeAtLeastZero(text)), "problem");
        QTEST(NumberCheck::wholeOf(text), "value");
        QFETCH(int, problem);
        QCOMPARE(NumberCheck::wholeAtLeastZeroError(text).isEmpty(), problem == NumberCheck::NoProblem);
    }

    void isoDateTextIsTheDateTimesOwnDay()
    {
        // 23:59 at five hours behind UTC is 04:59 on 6 March in UTC, so a conversion would give
        // the wrong day.
        QCOMPARE(isoDateText(QDateTime(QDate(2027, 3, 5), QTime(23, 59), Qt::OffsetFromUTC, -5 * 3600)),
                 QStringLiteral("2027-03-05"));
        // The year is padded to four digits, which keeps such texts in date order when sorted.
        QCOMPARE(isoDateText(QDateTime(QDate(987, 11, 30), QTime(0, 0), Qt::UTC)), QStringLiteral("0987-11-30"));
        QCOMPARE(isoDateText(QDateTime()), QString());
    }

    void localZoneReadOnceConvertsAlike_data()
    {
        QTest::addColumn<QByteArray>("zone");
        // A flag of its own, because an empty TZ is not the same as none: set but empty, it means
        // UTC.
        QTest::addColumn<bool>("unset");
        QTest::newRow("TZ unset: the system's zone") << QByteArray() << true;
        QTest::newRow("a zone with summer time stays") << QByteArray("Europe/Berlin") << false;
        // A leading colon followed by a path names a zone file. This zone moves its clocks by half
        // an hour, not a whole one.
        QTest::newRow("a zone file stays") << QByteArray(":/usr/share/zoneinfo/Australia/Lord_Howe") << false;
    }

    // Reading the zone once changes no conversion: the system's zone when TZ is unset, the
    // user's own zone when TZ names one; stored seconds read back as the same local time
    // either side of the summer-time changes.
    void localZoneReadOnceConvertsAlike()
    {
        QFETCH(QByteArray, zone);
        QFETCH(bool, unset);
        if (unset)
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        // Makes the C library take up the TZ just set; without it, conversions may go on in the
        // zone read earlier.
        tzset();
        const auto localTimes = [] {
            QStringList times;
            // The Sundays on which the clocks change in 2026: Berlin on 29 March and 25 October,
            // Lord Howe on 5 April and 4 October.
            for (const QDate &day : {QDate(2026, 3, 29), QDate(2026, 4, 5), QDate(2026, 10, 4), QDate(2026, 10, 25)}) {
                const qint64 start = QDateTime(day, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
                // Starts a day early because a change east of Greenwich can fall on the previous
                // UTC day: Lord Howe's of 5 April comes at 15:00 UTC on the 4th. Half-hour steps
                // give 96 times for each date.
                for (qint64 at = start - 86400; at < start + 86400; at += 1800) {
                    const QDateTime local = QDateTime::fromSecsSinceEpoch(at);
                    // The offset is added because local time alone is ambiguous in autumn: 02:30
                    // comes twice in Berlin on 25 October, once with 7200 and once with 3600
                    // seconds.
                    times << local.toString(Qt::ISODate) + QLatin1Char(' ') + QString::number(local.offsetFromUtc());
                }
            }
            return times;
        };
        const QStringList before = localTimes();
        const QByteArray systemZone = QTimeZone::systemTimeZoneId();
        readLocalZoneOnce();
        const QByteArray after = qgetenv("TZ");
        const QStringList read = localTimes();
        const QByteArray systemZoneAfter = QTimeZone::systemTimeZoneId();
        // Has to come before the first comparison: a failing QCOMPARE leaves the function at once,
        // and the row's zone would stay in force for the tests that follow.
        qputenv("TZ", "UTC");
        tzset();
        QCOMPARE(read, before);
        QCOMPARE(systemZoneAfter, systemZone);
        // An unset TZ is replaced by the path of the system's zone file, while one that was set
        // keeps its value to the letter.
        QCOMPARE(after, unset ? QByteArray(":/etc/localtime") : zone);
        // The named zones are really used: their offsets change in these days.
        QSet<QString> offsets;
        // Takes the part after the space, the offset in seconds: 3600 and 7200 for Berlin, 37800
        // and 39600 for Lord Howe.
        for (const QString &time : before)
            offsets.insert(time.section(QLatin1Char(' '), 1));
        // The row with TZ unset is let off, since the system's zone may have no summer time and
        // then gives a single offset.
        QVERIFY(unset || offsets.size() > 1);
    }

    void payloadWriterKeepsKeyOrderAndJsonKinds()
    {
        // Each call returns the writer, so the entries chain in the order they are to appear in.
        PayloadWriter payload;
        payload.text("name", QStringLiteral("شاي \"green\""))
            .number("price", 12.0)
            .number("rate", 2.5)
            .integer("count", 3)
            .boolean("flag", false)
            .date("day", QDateTime(QDate(2027, 1, 9), QTime(8, 0), Qt::UTC))
            .text("absent", std::nullopt)
            .number("no_number", std::nullopt)
            .date("no_day", std::nullopt)
            .text("count", QStringLiteral("again")); // a key written twice keeps its place
        // A double keeps its decimal, 12.0, and a missing value is written as null instead of
        // leaving its key out. "count" shows the last value, "again", in fourth place, where the
        // integer 3 first put it. Comparing the whole text also pins the key order, which
        // comparing parsed objects would not.
        QCOMPARE(payload.toText(),
                 QStringLiteral(
                     "{\"name\":\"شاي \\\"green\\\"\",\"price\":12.0,\"rate\":2.5,\"count\":\"again\","
                     "\"flag\":false,\"day\":\"2027-01-09\",\"absent\":null,\"no_number\":null,\"no_day\":null}"));
    }
};

// The class is declared in a .cpp file, so its moc output is included after it, where the class is
// complete.
LEDROVA_TEST_MAIN(TestFormatters)
#include "tst_formatters.moc"
