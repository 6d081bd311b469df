/*
 * Checks how a failed sync request is explained to the user and whether it may be retried. The
 * classify table feeds an HTTP status and response body to the static classifier and compares the
 * verdict, the English and Arabic texts and the code as one value. Two smaller tests cover the
 * labels and icons of synced entities, which come from the application scope, and the display
 * names of operations. QTest pairs a test with its table by name, running classify once for each
 * row that classify_data adds. The tests share no state, so they can run alone or in any order.
 */
#include "core/sync/sync_error_classifier.h"
#include "core/sync/synced_entity.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

// QTest keeps table cells as QVariant values, so the enum has to be a known metatype before it can
// be a column type or be read with QFETCH.
Q_DECLARE_METATYPE(SyncErrorType)

class TestSyncErrorClassifier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Cells are matched to columns by position, so every row must give status, body, type,
    // English, Arabic and code in that order. A new column needs a value in all rows and a
    // matching QFETCH in classify.
    void classify_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<SyncErrorType>("type");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("ar");
        QTest::addColumn<QString>("code");

        const auto fixable = SyncErrorType::Fixable;
        const auto permanent = SyncErrorType::Permanent;
        // The two lengths lie on either side of the limit for quoting a raw body: 99 characters
        // are expected back whole, while 150 are replaced by the general text.
        const QString short99 = QString(99, u'x');
        const QString long150 = QString(150, u'y');
        // The errors object comes before the message and there are spaces around the colon, so the
        // lookup has to cope with both. The nested "required" must not end up in the text.
        const QString validationBody =
            QStringLiteral(R"({"errors":{"name":["required"]},"message" : "The name field is required."})");

        // Zero and -1 are not HTTP statuses; both mean that no answer arrived, so the request
        // stays worth retrying.
        QTest::newRow("no answer 0") << 0 << QString() << fixable << "No internet connection"
                                     << "لا يوجد اتصال بالإنترنت"
                                     << "network_error";
        QTest::newRow("no answer -1") << -1 << QString() << fixable << "No internet connection"
                                      << "لا يوجد اتصال بالإنترنت"
                                      << "network_error";
        // Of the 4xx statuses in this table only 408, 409 and 429 are fixable. 408 shares its text
        // and code with 504, since both report a timeout.
        QTest::newRow("408") << 408 << QString() << fixable << "Request timed out — will retry"
                             << "انتهت مهلة الطلب — ستتم المحاولة مجدداً"
                             << "timeout";
        QTest::newRow("504") << 504 << QString() << fixable << "Request timed out — will retry"
                             << "انتهت مهلة الطلب — ستتم المحاولة مجدداً"
                             << "timeout";
        QTest::newRow("502") << 502 << QString() << fixable << "Server temporarily unavailable"
                             << "السيرفر غير متاح مؤقتاً"
                             << "server_unavailable";
        QTest::newRow("503") << 503 << QString() << fixable << "Server temporarily unavailable"
                             << "السيرفر غير متاح مؤقتاً"
                             << "server_unavailable";
        QTest::newRow("429") << 429 << QString() << fixable << "Too many requests — will slow down"
                             << "طلبات كثيرة — سنبطئ السرعة"
                             << "rate_limited";
        // With nothing to quote, the text falls back to a general hint instead of ending after the
        // colon.
        QTest::newRow("400 empty body") << 400 << QString() << permanent << "Invalid data: check the fields"
                                        << "بيانات غير صالحة: تحقق من الحقول"
                                        << "bad_request";
        QTest::newRow("400 short body quoted whole") << 400 << short99 << permanent << "Invalid data: " + short99
                                                     << "بيانات غير صالحة: " + short99 << "bad_request";
        QTest::newRow("400 long body without message")
            << 400 << long150 << permanent << "Invalid data: check the fields"
            << "بيانات غير صالحة: تحقق من الحقول"
            << "bad_request";
        // The 150 letters in front make this 171-character body invalid as a JSON document, yet
        // the message is still expected. It therefore has to be found inside the text, and the
        // length limit must not stop that search.
        QTest::newRow("400 long body with message")
            << 400 << long150 + R"({"message":"Bad SKU"})" << permanent << "Invalid data: Bad SKU"
            << "بيانات غير صالحة: Bad SKU"
            << "bad_request";
        // The body has only 15 characters, well under the quoting limit, but it must not be shown
        // raw. A message key whose value is a number leads to the general hint.
        QTest::newRow("400 message key without text value")
            << 400 << R"({"message": 12})" << permanent << "Invalid data: check the fields"
            << "بيانات غير صالحة: تحقق من الحقول"
            << "bad_request";
        // The closing quote never comes, as in an answer cut off in transit. Neither the partial
        // sentence nor the raw 34-character body may reach the user.
        QTest::newRow("400 cut answer") << 400 << "{\"message\":\"Price must be positive" << permanent
                                        << "Invalid data: check the fields"
                                        << "بيانات غير صالحة: تحقق من الحقول"
                                        << "bad_request";
        QTest::newRow("401") << 401 << QString() << permanent << "Session expired — please login again"
                             << "انتهت الجلسة — الرجاء تسجيل الدخول مجدداً"
                             << "unauthenticated";
        QTest::newRow("403") << 403 << QString() << permanent << "Permission denied"
                             << "ليس لديك صلاحية"
                             << "forbidden";
        QTest::newRow("404") << 404 << QString() << permanent << "Record not found on server"
                             << "السجل غير موجود على السيرفر"
                             << "not_found";
        // A conflict is fixable, unlike the 404 above, because pulling the latest data can make
        // the next attempt succeed.
        QTest::newRow("409") << 409 << QString() << fixable << "Conflict — will pull latest and retry"
                             << "تعارض — سيتم سحب الأحدث والمحاولة مجدداً"
                             << "conflict";
        QTest::newRow("422 message member")
            << 422 << validationBody << permanent << "Validation error: The name field is required."
            << "خطأ في التحقق: The name field is required."
            << "validation_error";
        // Only the prefix is translated. The server's own message goes unchanged into both texts,
        // so the English one carries Arabic here, which also checks that non-ASCII text survives
        // the lookup.
        QTest::newRow("422 Arabic message")
            << 422 << R"({"message":"الاسم مطلوب"})" << permanent << "Validation error: الاسم مطلوب"
            << "خطأ في التحقق: الاسم مطلوب"
            << "validation_error";
        QTest::newRow("422 empty body") << 422 << QString() << permanent << "Validation error: invalid fields"
                                        << "خطأ في التحقق: حقول غير صالحة"
                                        << "validation_error";
        // For status 500 the body decides: a deadlock or lock wait passes by itself and is
        // retried, while other content makes the error permanent. Both sample bodies use mixed
        // case.
        QTest::newRow("500 Deadlock") << 500 << "SQLSTATE[40001]: Deadlock found when trying to get lock" << fixable
                                      << "Server busy — will retry shortly"
                                      << "السيرفر مشغول — ستتم المحاولة قريباً"
                                      << "deadlock";
        QTest::newRow("500 LOCK WAIT") << 500 << "Lock Wait timeout exceeded" << fixable
                                       << "Server busy — will retry shortly"
                                       << "السيرفر مشغول — ستتم المحاولة قريباً"
                                       << "deadlock";
        // The body's text is left out of the message, so internal server details such as this one
        // are not shown to the user.
        QTest::newRow("500 other") << 500 << "Undefined index: price" << permanent << "Server error — contact support"
                                   << "خطأ في السيرفر — تواصل مع الدعم"
                                   << "server_error";
        // The body is consulted for deadlocks under status 500 only. Here the same word arrives
        // with 503, and the status keeps its own text and code.
        QTest::newRow("503 deadlock body stays unavailable")
            << 503 << "deadlock" << fixable << "Server temporarily unavailable"
            << "السيرفر غير متاح مؤقتاً"
            << "server_unavailable";
        // Other 5xx statuses are fixable, the opposite of a plain 500, so the two cases must not
        // be merged.
        QTest::newRow("501") << 501 << QString() << fixable << "Server error — will retry"
                             << "خطأ في السيرفر — ستتم المحاولة"
                             << "server_error_unknown";
        QTest::newRow("505") << 505 << QString() << fixable << "Server error — will retry"
                             << "خطأ في السيرفر — ستتم المحاولة"
                             << "server_error_unknown";
        // Statuses without a rule of their own are permanent and show their number, for example
        // "Unknown error (402)". 302 shows that this fallback is not limited to 4xx.
        for (int status : {402, 405, 410, 302}) {
            QTest::addRow("%d", status) << status << QString() << permanent
                                        << QStringLiteral("Unknown error (%1)").arg(status)
                                        << QStringLiteral("خطأ غير معروف (%1)").arg(status) << "unknown";
        }
    }

    void classify()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(SyncErrorType, type);
        QFETCH(QString, en);
        QFETCH(QString, ar);
        QFETCH(QString, code);
        // The parentheses around the expected value are needed because the preprocessor would
        // otherwise split the braced list at its commas into extra macro arguments.
        QCOMPARE(SyncErrorClassifier::classify(status, body), (SyncErrorInfo{type, en, ar, code}));
    }

    void names_data()
    {
        QTest::addColumn<QString>("entityType");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("ar");
        QTest::addColumn<QString>("icon");
        QTest::newRow("order") << "order"
                               << "Order"
                               << "طلب"
                               << "cart";
        QTest::newRow("salary") << "employee_salary"
                                << "Salary"
                                << "راتب"
                                << "money";
        QTest::newRow("brand") << "brand"
                               << "Brand"
                               << "علامة تجارية"
                               << "brand";
        QTest::newRow("stock adjustment") << "stock_adjustment"
                                          << "Stock Adjustment"
                                          << "تعديل مخزون"
                                          << "chart";
        QTest::newRow("stock take") << "stock_take"
                                    << "Stock Take"
                                    << "جرد"
                                    << "factCheck";
        QTest::newRow("purchase order") << "purchase_order"
                                        << "Purchase Order"
                                        << "أمر شراء"
                                        << "longReceipt";
        QTest::newRow("subscription invoice") << "subscription_invoice"
                                              << "Subscription Invoice"
                                              << "فاتورة اشتراك"
                                              << "receipt";
        QTest::newRow("attendance") << "attendance"
                                    << "Attendance"
                                    << "حضور"
                                    << "schedule";
        // Refund has labels of its own but the same icon as the unknown type in the next row, so
        // the icon alone does not tell whether a type is known.
        QTest::newRow("refund") << "refund"
                                << "Refund"
                                << "استرجاع"
                                << "sync";
        // The lookup is case sensitive, so "Order" is an unknown type and comes back as its own
        // label. The English result looks like the real one; the untranslated Arabic label and the
        // "sync" icon reveal the fallback.
        QTest::newRow("case sensitive") << "Order"
                                        << "Order"
                                        << "Order"
                                        << "sync";
    }

    void names()
    {
        QFETCH(QString, entityType);
        QFETCH(QString, en);
        QFETCH(QString, ar);
        QFETCH(QString, icon);
        // Each feature names its own entities.
        TestScope test;
        // Holding the shared pointer keeps this set of entities alive through the three lookups
        // below.
        const std::shared_ptr<const SyncedEntities> entities = test.scope().syncedEntities().entities();
        QCOMPARE(entities->labelEn(entityType), en);
        QCOMPARE(entities->labelAr(entityType), ar);
        QCOMPARE(entities->icon(entityType), icon);
    }

    // Known operations get a display name that can differ from the key, as "pull" becomes "Sync".
    // An unknown one such as "dispose" is returned unchanged in both languages.
    void operations()
    {
        QCOMPARE(SyncErrorClassifier::operationNameEn(QStringLiteral("pull")), QStringLiteral("Sync"));
        QCOMPARE(SyncErrorClassifier::operationNameAr(QStringLiteral("approve")), QStringLiteral("اعتماد"));
        QCOMPARE(SyncErrorClassifier::operationNameEn(QStringLiteral("dispose")), QStringLiteral("dispose"));
        QCOMPARE(SyncErrorClassifier::operationNameAr(QStringLiteral("dispose")), QStringLiteral("dispose"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so moc's output has to be included after it,
// as below.
LEDROVA_TEST_MAIN(TestSyncErrorClassifier)
#include "tst_sync_error_classifier.moc"
