// What the voucher screens show for a type, a status and a line: the badges' labels and
// colours in both languages and themes, the chips, the lines' amounts and the totals' colour.

#include "core/documents/document_kind.h"
#include "core/documents/document_statuses.h"
#include "core/l10n/app_localizations.h"
#include "features/vouchers/data/voucher_kind.h"
#include "features/vouchers/providers/voucher_facts.h"
#include "support/test_environment.h"

#include <QColor>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the voucher screens' display helpers against literal expectations, in a class that keeps
// no fields, so no test leans on another. A slot ending in _data fills a table, and Qt Test then
// runs the slot of the same name without the suffix once for each row. QFETCH and QTEST find the
// columns by name, so a renamed column has to change in both slots. Colours are compared as the
// text of QColor::name(), which is lowercase "#rrggbb", so expected colours must be written that
// way.
class VoucherFactsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Known values by their names and colours; any other value as it is, on the neutral pair.
    void badges_data()
    {
        // Picks the path a row takes in badges(): true sends the value through the type badge,
        // false through the status look. Rows stream their values in the order the columns are
        // added here, with exactly these types.
        QTest::addColumn<bool>("isType");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("arabic");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("foreground");
        QTest::newRow("RV light") << true << u"RV"_s << false << u"Receipt"_s << u"سند قبض"_s << u"#dcfce7"_s
                                  << u"#166534"_s;
        QTest::newRow("PV dark") << true << u"PV"_s << true << u"Payment"_s << u"سند صرف"_s << u"#7f1d1d"_s
                                 << u"#fca5a5"_s;
        QTest::newRow("JV light") << true << u"JV"_s << false << u"Journal"_s << u"قيد يومية"_s << u"#dbeafe"_s
                                  << u"#1e40af"_s;
        QTest::newRow("CV dark") << true << u"CV"_s << true << u"Contra"_s << u"قيد عكسي"_s << u"#3b0764"_s
                                 << u"#d8b4fe"_s;
        // No known type, so both languages show the raw value. Its colours are the same light pair
        // the reversed status has below.
        QTest::newRow("DN neutral") << true << u"DN"_s << false << u"DN"_s << u"DN"_s << u"#f1f5f9"_s << u"#475569"_s;
        QTest::newRow("draft light") << false << u"draft"_s << false << u"Draft"_s << u"مسودة"_s << u"#fef3c7"_s
                                     << u"#92400e"_s;
        QTest::newRow("approved dark") << false << u"approved"_s << true << u"Approved"_s << u"معتمد"_s << u"#14532d"_s
                                       << u"#86efac"_s;
        QTest::newRow("reversed light") << false << u"reversed"_s << false << u"Reversed"_s << u"معكوس"_s
                                        << u"#f1f5f9"_s << u"#475569"_s;
        // The neutral pair has a dark form too, which this row reaches through the status path.
        QTest::newRow("posted dark, unknown")
            << false << u"posted"_s << true << u"posted"_s << u"posted"_s << u"#1e293b"_s << u"#94a3b8"_s;
    }

    void badges()
    {
        QFETCH(bool, isType);
        QFETCH(QString, value);
        QFETCH(bool, dark);
        // The lambda's return type is deduced, so both branches must give the same type. That is
        // why the status look is packed into a map with the keys a type badge uses, and the checks
        // below need not know which path ran.
        const auto badge = [&](const char *language) {
            const AppLocalizations *texts = &lookupAppLocalizations(QLatin1StringView(language));
            if (isType)
                return VoucherFacts::typeBadge(value, texts, dark);
            // A status as its kind's table shows it.
            const documentstatus::Look look = documentstatus::look(voucherkind::kind(), value, !texts->isEnglish(),
                                                                   dark ? Brightness::Dark : Brightness::Light);
            return QVariantMap{{u"label"_s, look.label},
                               {u"background"_s, look.badge.background},
                               {u"foreground"_s, look.badge.foreground}};
        };
        // The label is checked in both languages, the colours only on the English badge, since a
        // row holds one colour pair for its theme.
        QTEST(badge("en").value(u"label"_s).toString(), "english");
        QTEST(badge("ar").value(u"label"_s).toString(), "arabic");
        // A missing key would give an invalid QColor, whose name is "#000000". No row expects
        // that, so the check fails instead of passing unnoticed.
        QTEST(badge("en").value(u"background"_s).value<QColor>().name(), "background");
        QTEST(badge("en").value(u"foreground"_s).value<QColor>().name(), "foreground");
    }

    // The card's colour and icon: a type it does not know is slate with a long receipt.
    void typeColoursAndIcons_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("icon");
        QTest::newRow("RV") << u"RV"_s << u"#22c55e"_s << u"callReceived"_s;
        QTest::newRow("PV") << u"PV"_s << u"#ef4444"_s << u"callMade"_s;
        QTest::newRow("JV") << u"JV"_s << u"#3b82f6"_s << u"swapHoriz"_s;
        QTest::newRow("CV") << u"CV"_s << u"#8b5cf6"_s << u"compareArrows"_s;
        QTest::newRow("DN") << u"DN"_s << u"#64748b"_s << u"longReceipt"_s;
    }

    void typeColoursAndIcons()
    {
        QFETCH(QString, type);
        QTEST(VoucherFacts::typeColour(type).name(), "colour");
        QTEST(VoucherFacts::typeIcon(type), "icon");
    }

    // "View All" (no value, the theme's colour) first, then each known value with its colour.
    void chips()
    {
        const AppLocalizations *english = &lookupAppLocalizations(u"en"_s);
        // Flattens each chip to "value|label|colour", so one comparison covers the number of
        // chips, their order and their content.
        const auto summary = [](const QVariantList &chips) {
            QStringList shown;
            for (const QVariant &chip : chips) {
                const QVariantMap map = chip.toMap();
                // A chip without a colour yields a null variant, shown as "-" to keep it apart
                // from a real colour, as in "|View All|-".
                const QVariant colour = map.value(u"colour"_s);
                shown << map.value(u"value"_s).toString() + u'|' + map.value(u"label"_s).toString() + u'|'
                        + (colour.isNull() ? u"-"_s : colour.value<QColor>().name());
            }
            return shown;
        };
        // The expected lists stand in parentheses because the macro would otherwise split them at
        // their commas.
        QCOMPARE(summary(VoucherFacts::typeChips(english)),
                 (QStringList{u"|View All|-"_s, u"RV|Receipt|#22c55e"_s, u"PV|Payment|#ef4444"_s,
                              u"JV|Journal|#3b82f6"_s, u"CV|Contra|#8b5cf6"_s}));
        // The journal entry offers the same types, its own first, without "View All".
        QCOMPARE(summary(VoucherFacts::journalTypes(english)),
                 (QStringList{u"JV|Journal|#3b82f6"_s, u"RV|Receipt|#22c55e"_s, u"PV|Payment|#ef4444"_s,
                              u"CV|Contra|#8b5cf6"_s}));
        // False asks for the English labels. Chip colours are not the badge colours: draft is
        // #f59e0b here but #92400e on #fef3c7 as a light badge.
        QCOMPARE(summary(documentstatus::chips(voucherkind::kind(), false)),
                 (QStringList{u"|View All|-"_s, u"draft|Draft|#f59e0b"_s, u"approved|Approved|#22c55e"_s,
                              u"reversed|Reversed|#64748b"_s}));
    }

    // A line shows "-" unless its amount is above 0 in cents; the totals agree by the
    // engine's rule: the two sums in cents a cent apart at most.
    void linesAndTotals_data()
    {
        QTest::addColumn<double>("debit");
        QTest::addColumn<double>("credit");
        QTest::addColumn<QString>("debitText");
        QTest::addColumn<QString>("creditText");
        QTest::addColumn<bool>("agree");
        // One cent against none is a cent apart, so the totals still agree; the next row, two
        // cents apart, is the first that does not.
        QTest::newRow("0.01 against nothing") << 0.01 << 0.0 << u"0.01"_s << u"-"_s << true;
        QTest::newRow("0.02 against nothing") << 0.02 << 0.0 << u"0.02"_s << u"-"_s << false;
        // 10000 cents against 9998 are two apart and disagree, while 1000 against 1001 in the next
        // row are one apart and agree.
        QTest::newRow("100.00 against 99.98") << 100.0 << 99.98 << u"100.00"_s << u"99.98"_s << false;
        QTest::newRow("10.00 against 10.01") << 10.0 << 10.01 << u"10.00"_s << u"10.01"_s << true;
        QTest::newRow("nothing against 25") << 0.0 << 25.0 << u"-"_s << u"25.00"_s << false;
        // 0.4 of a cent rounds to 0 cents, so the line shows "-" although the amount is above
        // zero, and the totals compare 0 with 0.
        QTest::newRow("0.004 is no amount") << 0.004 << 0.0 << u"-"_s << u"-"_s << true;
        // Fixes the text format as well: a comma between thousands and always two decimals.
        QTest::newRow("1,500.5 each side") << 1500.5 << 1500.5 << u"1,500.50"_s << u"1,500.50"_s << true;
    }

    void linesAndTotals()
    {
        QFETCH(double, debit);
        QFETCH(double, credit);
        // The row's two amounts serve twice, first as single line amounts and then as the
        // voucher's two sums.
        QTEST(VoucherFacts::lineAmountText(debit), "debitText");
        QTEST(VoucherFacts::lineAmountText(credit), "creditText");
        QTEST(VoucherFacts::totalsAgree(debit, credit), "agree");
    }
};

LEDROVA_TEST_MAIN(VoucherFactsTest)
#include "tst_voucher_facts.moc"
