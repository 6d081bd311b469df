/*
 * Explains a failed request by walking an ordered rule table: the first rule whose test accepts
 * the status and body supplies the type, the code and the text in English and Arabic. Some rules
 * add the server's own message or the status number to their text. A second small table gives
 * display names for operations. There is no changing state, so the functions can be called in any
 * order.
 */
#include "core/sync/sync_error_classifier.h"

#include <QRegularExpression>

#include <array>

namespace {

// What follows a rule's own words.
enum class Tail {
    None,
    ServerMessage, // the server's message, or the rule's fallback words
    StatusCode,    // "(" status ")"
};

// One line of the rule table. The views point at string literals, which live as long as the
// program, and the test is a plain function pointer, so its lambdas cannot capture anything. Both
// let the table be built at compile time.
struct ClassificationRule
{
    bool (*matches)(int status, const QString &body);
    SyncErrorType type;
    QStringView en;
    QStringView ar;
    QStringView code;
    Tail tail = Tail::None;
    QStringView fallbackEn = {};
    QStringView fallbackAr = {};
};

// Separates a passing database lock conflict from other 500 answers, ignoring upper and lower
// case.
bool mentionsLockContention(const QString &body)
{
    return body.contains(u"deadlock", Qt::CaseInsensitive) || body.contains(u"lock wait", Qt::CaseInsensitive);
}

// The first matching rule applies; the last matches everything.
constexpr std::array classificationRules{
    ClassificationRule{[](int s, const QString &) { return s == 0 || s == -1; }, SyncErrorType::Fixable,
                       u"No internet connection", u"لا يوجد اتصال بالإنترنت", u"network_error"},
    ClassificationRule{[](int s, const QString &) { return s == 408 || s == 504; }, SyncErrorType::Fixable,
                       u"Request timed out — will retry", u"انتهت مهلة الطلب — ستتم المحاولة مجدداً", u"timeout"},
    ClassificationRule{[](int s, const QString &) { return s == 502 || s == 503; }, SyncErrorType::Fixable,
                       u"Server temporarily unavailable", u"السيرفر غير متاح مؤقتاً", u"server_unavailable"},
    ClassificationRule{[](int s, const QString &) { return s == 429; }, SyncErrorType::Fixable,
                       u"Too many requests — will slow down", u"طلبات كثيرة — سنبطئ السرعة", u"rate_limited"},
    ClassificationRule{[](int s, const QString &) { return s == 400; }, SyncErrorType::Permanent, u"Invalid data: ",
                       u"بيانات غير صالحة: ", u"bad_request", Tail::ServerMessage, u"check the fields",
                       u"تحقق من الحقول"},
    ClassificationRule{[](int s, const QString &) { return s == 401; }, SyncErrorType::Permanent,
                       u"Session expired — please login again", u"انتهت الجلسة — الرجاء تسجيل الدخول مجدداً",
                       u"unauthenticated"},
    ClassificationRule{[](int s, const QString &) { return s == 403; }, SyncErrorType::Permanent, u"Permission denied",
                       u"ليس لديك صلاحية", u"forbidden"},
    ClassificationRule{[](int s, const QString &) { return s == 404; }, SyncErrorType::Permanent,
                       u"Record not found on server", u"السجل غير موجود على السيرفر", u"not_found"},
    ClassificationRule{[](int s, const QString &) { return s == 409; }, SyncErrorType::Fixable,
                       u"Conflict — will pull latest and retry", u"تعارض — سيتم سحب الأحدث والمحاولة مجدداً",
                       u"conflict"},
    ClassificationRule{[](int s, const QString &) { return s == 422; }, SyncErrorType::Permanent, u"Validation error: ",
                       u"خطأ في التحقق: ", u"validation_error", Tail::ServerMessage, u"invalid fields",
                       u"حقول غير صالحة"},
    ClassificationRule{[](int s, const QString &b) { return s == 500 && mentionsLockContention(b); },
                       SyncErrorType::Fixable, u"Server busy — will retry shortly",
                       u"السيرفر مشغول — ستتم المحاولة قريباً", u"deadlock"},
    ClassificationRule{[](int s, const QString &) { return s == 500; }, SyncErrorType::Permanent,
                       u"Server error — contact support", u"خطأ في السيرفر — تواصل مع الدعم", u"server_error"},
    ClassificationRule{[](int s, const QString &) { return s >= 500; }, SyncErrorType::Fixable,
                       u"Server error — will retry", u"خطأ في السيرفر — ستتم المحاولة", u"server_error_unknown"},
    ClassificationRule{[](int, const QString &) { return true; }, SyncErrorType::Permanent, u"Unknown error (",
                       u"خطأ غير معروف (", u"unknown", Tail::StatusCode},
};

struct OperationName
{
    QStringView operation;
    QStringView en;
    QStringView ar;
};

// The words are matched exactly. "pull" is shown as "Sync", so the display name need not resemble
// the key.
constexpr std::array operationNames{
    OperationName{u"create", u"Create", u"إنشاء"},
    OperationName{u"update", u"Update", u"تعديل"},
    OperationName{u"delete", u"Delete", u"حذف"},
    OperationName{u"approve", u"Approve", u"اعتماد"},
    OperationName{u"cancel", u"Cancel", u"إلغاء"},
    OperationName{u"pull", u"Sync", u"مزامنة"},
    OperationName{u"open_drawer", u"Open Drawer", u"فتح الدرج"},
};

// The `field` of the entry whose `key` is `wanted`, or `fallback` when no entry has it.
template <typename Table, typename Entry = typename Table::value_type>
QString pick(const Table &table, QStringView Entry::*key, const QString &wanted, QStringView Entry::*field,
             QStringView fallback)
{
    // Linear search through member pointers, so one function serves both languages: `field`
    // selects which column is returned.
    for (const Entry &entry : table) {
        if (entry.*key == wanted)
            return (entry.*field).toString();
    }
    return fallback.toString();
}

} // namespace

SyncErrorInfo SyncErrorClassifier::classify(int statusCode, const QString &body)
{
    // The order matters because the tests overlap. A 500 whose body says "Deadlock found" meets
    // the lock rule first and is Fixable, another 500 falls to the next rule and is Permanent, and
    // a 507 reaches the `>= 500` rule and is Fixable. Moving that wide rule up would hide the
    // narrower ones below it.
    for (const ClassificationRule &rule : classificationRules) {
        if (!rule.matches(statusCode, body))
            continue;
        SyncErrorInfo info{rule.type, rule.en.toString(), rule.ar.toString(), rule.code.toString()};
        switch (rule.tail) {
        case Tail::None:
            break;
        // The same server message goes into both languages untranslated. A 422 with "message":
        // "Name is required" gives "Validation error: Name is required"; with an empty body it
        // gives "Validation error: invalid fields".
        case Tail::ServerMessage: {
            const QString message = extractMessage(body);
            info.messageEn += message.isEmpty() ? rule.fallbackEn : message;
            info.messageAr += message.isEmpty() ? rule.fallbackAr : message;
            break;
        }
        // The rule's text already holds the opening bracket, so a 418 becomes "Unknown error
        // (418)".
        case Tail::StatusCode:
            info.messageEn += QString::number(statusCode) + u')';
            info.messageAr += QString::number(statusCode) + u')';
            break;
        }
        return info;
    }
    // The last rule accepts everything and returns from the loop, so it must stay in the table and
    // stay last.
    Q_UNREACHABLE();
}

QString SyncErrorClassifier::extractMessage(const QString &body)
{
    // Compiled once, on first use. It captures the characters up to the next quote and needs at
    // least one, so an empty message does not match.
    static const QRegularExpression messageMember(QStringLiteral(R"re("message"\s*:\s*"([^"]+)")re"));
    if (body.isEmpty())
        return {};
    // A body that names the member but holds no readable text there, such as "message": null,
    // gives an empty string and not the raw JSON. classify() then uses its fallback words.
    if (body.contains(u"\"message\"")) {
        const QRegularExpressionMatch match = messageMember.match(body);
        return match.hasMatch() ? match.captured(1) : QString();
    }
    // A body of 99 characters is returned whole, one of 100 gives nothing; this keeps long pages
    // out of the message.
    return body.size() < 100 ? body : QString();
}

QString SyncErrorClassifier::operationNameEn(const QString &operation)
{
    // The operation is passed as its own fallback, so an unlisted one comes back unchanged.
    return pick(operationNames, &OperationName::operation, operation, &OperationName::en, operation);
}

QString SyncErrorClassifier::operationNameAr(const QString &operation)
{
    return pick(operationNames, &OperationName::operation, operation, &OperationName::ar, operation);
}
