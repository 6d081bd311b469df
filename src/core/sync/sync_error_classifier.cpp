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

struct EntityName
{
    QStringView type;
    QStringView en;
    QStringView ar;
    QStringView icon;
};

constexpr std::array entityNames{
    EntityName{u"order", u"Order", u"طلب", u"cart"},
    EntityName{u"product", u"Product", u"منتج", u"inventory"},
    EntityName{u"contact", u"Contact", u"جهة اتصال", u"person"},
    EntityName{u"voucher", u"Voucher", u"قيد محاسبي", u"receipt"},
    EntityName{u"category", u"Category", u"فئة", u"category"},
    EntityName{u"brand", u"Brand", u"علامة تجارية", u"brand"},
    EntityName{u"unit", u"Unit", u"وحدة", u"ruler"},
    EntityName{u"account", u"Account", u"حساب", u"bank"},
    EntityName{u"purchase_order", u"Purchase Order", u"أمر شراء", u"longReceipt"},
    EntityName{u"stock_take", u"Stock Take", u"جرد", u"factCheck"},
    EntityName{u"fixed_asset", u"Fixed Asset", u"أصل ثابت", u"building"},
    EntityName{u"attendance", u"Attendance", u"حضور", u"schedule"},
    EntityName{u"payroll", u"Payroll", u"رواتب", u"money"},
    EntityName{u"employee_salary", u"Salary", u"راتب", u"money"},
    EntityName{u"currency", u"Currency", u"عملة", u"currencyExchange"},
    EntityName{u"sales_return", u"Sales Return", u"مرتجع مبيعات", u"assignmentReturn"},
    EntityName{u"purchase_return", u"Purchase Return", u"مرتجع مشتريات", u"assignmentReturned"},
    EntityName{u"role", u"Role", u"صلاحية", u"shield"},
    EntityName{u"unit_conversion", u"Unit Conversion", u"تحويل وحدات", u"swap"},
    EntityName{u"subscription_type", u"Subscription Plan", u"خطة اشتراك", u"assignment"},
    EntityName{u"subscription", u"Subscription", u"اشتراك", u"assignment"},
    EntityName{u"subscription_invoice", u"Subscription Invoice", u"فاتورة اشتراك", u"receipt"},
    EntityName{u"stock_adjustment", u"Stock Adjustment", u"تعديل مخزون", u"chart"},
};
constexpr QStringView defaultEntityIcon = u"sync";

struct OperationName
{
    QStringView operation;
    QStringView en;
    QStringView ar;
};

constexpr std::array operationNames{
    OperationName{u"create", u"Create", u"إنشاء"}, OperationName{u"update", u"Update", u"تعديل"},
    OperationName{u"delete", u"Delete", u"حذف"},   OperationName{u"approve", u"Approve", u"اعتماد"},
    OperationName{u"cancel", u"Cancel", u"إلغاء"}, OperationName{u"pull", u"Sync", u"مزامنة"},
};

// The `field` of the entry whose `key` is `wanted`, or `fallback` when no entry has it.
template <typename Table, typename Entry = typename Table::value_type>
QString pick(const Table &table, QStringView Entry::*key, const QString &wanted, QStringView Entry::*field,
             QStringView fallback)
{
    for (const Entry &entry : table) {
        if (entry.*key == wanted)
            return (entry.*field).toString();
    }
    return fallback.toString();
}

} // namespace

SyncErrorInfo SyncErrorClassifier::classify(int statusCode, const QString &body)
{
    for (const ClassificationRule &rule : classificationRules) {
        if (!rule.matches(statusCode, body))
            continue;
        SyncErrorInfo info{rule.type, rule.en.toString(), rule.ar.toString(), rule.code.toString()};
        switch (rule.tail) {
        case Tail::None:
            break;
        case Tail::ServerMessage: {
            const QString message = extractMessage(body);
            info.messageEn += message.isEmpty() ? rule.fallbackEn : message;
            info.messageAr += message.isEmpty() ? rule.fallbackAr : message;
            break;
        }
        case Tail::StatusCode:
            info.messageEn += QString::number(statusCode) + u')';
            info.messageAr += QString::number(statusCode) + u')';
            break;
        }
        return info;
    }
    Q_UNREACHABLE();
}

QString SyncErrorClassifier::extractMessage(const QString &body)
{
    static const QRegularExpression messageMember(QStringLiteral(R"re("message"\s*:\s*"([^"]+)")re"));
    if (body.isEmpty())
        return {};
    if (body.contains(u"\"message\"")) {
        const QRegularExpressionMatch match = messageMember.match(body);
        return match.hasMatch() ? match.captured(1) : QString();
    }
    return body.size() < 100 ? body : QString();
}

QString SyncErrorClassifier::entityNameEn(const QString &entityType)
{
    return pick(entityNames, &EntityName::type, entityType, &EntityName::en, entityType);
}

QString SyncErrorClassifier::entityNameAr(const QString &entityType)
{
    return pick(entityNames, &EntityName::type, entityType, &EntityName::ar, entityType);
}

QString SyncErrorClassifier::entityIcon(const QString &entityType)
{
    return pick(entityNames, &EntityName::type, entityType, &EntityName::icon, defaultEntityIcon);
}

QString SyncErrorClassifier::operationNameEn(const QString &operation)
{
    return pick(operationNames, &OperationName::operation, operation, &OperationName::en, operation);
}

QString SyncErrorClassifier::operationNameAr(const QString &operation)
{
    return pick(operationNames, &OperationName::operation, operation, &OperationName::ar, operation);
}
