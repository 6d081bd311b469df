// The signed-in user's profile: reading the server's answer, the module rule, the cache in
// the secure store, and the roles' module lists.

#include "core/api/http_fixture.h"
#include "core/auth/current_user_profile_notifier.h"
#include "core/auth/tenant_resolver.h"
#include "core/auth/user_role.h"
#include "core/db/tables/admin_roles_table.h"
#include "support/slow_secure_store.h"
#include "support/test_environment.h"
#include "support/wait_for_task.h"

namespace {
const QString cacheKey = CurrentUserProfileNotifier::cacheKey;

// Joins the keys in the order the set yields them, so comparing the text checks order as well as
// membership: "order,pos" and "pos,order" differ.
QString keysOf(const ModulePermissionSet &permissions)
{
    QStringList keys;
    for (ModulePermission permission : permissions.items())
        keys << ModulePermissions::key(permission);
    return keys.join(QLatin1Char(','));
}

// Lets a missing role be compared as text in the same data column as a number.
QString roleText(const std::optional<qint64> &roleId)
{
    return roleId ? QString::number(*roleId) : QStringLiteral("none");
}

// An absent key gives an empty optional, which lets the refusal case compare the cache before and
// after even if nothing was stored.
std::optional<QString> storedSecret(SecureStore &store, const QString &key)
{
    return waitForTask(store.read(key));
}

// Role 2 is not the super admin role, so its two modules are the only ones it may open. Several
// cases use this answer as the known profile that must appear, stay or be replaced.
const char *cashierAnswer =
    R"({"id": 7, "f_name": "Mona", "l_name": "Haddad", "email": "m@shop.test", "role_id": 2, "role": {"modules": ["pos", "order"]}})";
} // namespace

// Follows a profile through its life: the server's answer is read strictly, stored in a cache form
// of its own, read back at the next start and finally cleared. Cases that need HTTP use
// HttpFixture, those that need timing or broken stores build the notifier themselves, and the pure
// rules call the static readers directly.
class TestCurrentUserProfile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each answer is served by the fake tenant, read through the sign-in's profile request
    // and handed to the notifier, which held another profile before.
    void profileAnswerFromTheServer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("roleId");
        QTest::addColumn<QString>("permissions");

        // Builds a row for an answer that must be accepted; the last four texts are what the
        // profile should then hold, with "none" for no role.
        const auto row = [](const char *name, const char *answer, const char *fullName, const char *email,
                            const char *roleId, const char *permissions) {
            QTest::newRow(name) << QByteArray(answer) << true << QString::fromUtf8(fullName) << QString::fromUtf8(email)
                                << QString::fromUtf8(roleId) << QString::fromUtf8(permissions);
        };
        // Builds a row for an answer that must be refused. The expected values stay empty because
        // the test returns before it looks at them.
        const auto refused = [](const char *name, const char *answer) {
            QTest::newRow(name) << QByteArray(answer) << false << QString() << QString() << QString() << QString();
        };
        row("modules as a list", cashierAnswer, "Mona Haddad", "m@shop.test", "2", "pos,order");
        // Here the list arrives as a JSON text inside the JSON, so it has to be parsed a second
        // time. Once the escapes are undone, the inner text reads ["pos", "order"].
        row("modules as the text of a list",
            "{\"role_id\": 2, \"role\": {\"modules\": \"[\\\"pos\\\", \\\"order\\\"]\"}}", "", "", "2", "pos,order");
        // From here to the missing role, a value that is not a list grants no module but does not
        // refuse the profile; the other fields are still taken.
        row("modules as the text of null", R"({"role_id": 2, "role": {"modules": "null"}})", "", "", "2", "");
        row("modules null", R"({"role_id": 2, "role": {"modules": null}})", "", "", "2", "");
        row("modules a number", R"({"role_id": 2, "role": {"modules": 5}})", "", "", "2", "");
        row("modules an object", R"({"role_id": 2, "role": {"modules": {"pos": true}}})", "", "", "2", "");
        row("no role", R"({"role_id": 3})", "", "", "3", "");
        row("role null", R"({"role_id": null, "role": null})", "", "", "none", "");
        // Keys are matched exactly: "POS" and "nope" match nothing and 5 is not a text, which
        // leaves pos and order.
        row("other case and unknown keys skipped", R"({"role": {"modules": ["POS", "pos", "nope", 5, "order"]}})", "",
            "", "none", "pos,order");
        row("repeats counted once in first order", R"({"role": {"modules": ["order", "pos", "order"]}})", "", "",
            "none", "order,pos");
        // A null email becomes an empty text, whereas an email of another type is refused further
        // down.
        row("no names", R"({"id": 1, "email": null})", "", "", "none", "");
        // The name is joined from the parts that are present, so a single part must come out
        // without a stray space before or after it.
        row("first name only", R"({"f_name": "Mona"})", "Mona", "", "none", "");
        row("last name only", R"({"f_name": null, "l_name": "Haddad"})", "Haddad", "", "none", "");
        // The set stays empty even for role 1. The right to open every module comes from
        // hasPermission, not from filling this list.
        row("super admin with no list", R"({"role_id": 1, "role": {"modules": []}})", "", "", "1", "");
        // Digits in a text are not converted to a role number; a wrong type refuses the whole
        // answer, so none of its other fields is taken either.
        refused("role_id a text of digits", R"({"role_id": "2", "f_name": "X"})");
        refused("id a fraction", R"({"id": 7.5})");
        refused("email a number", R"({"email": 5})");
        refused("phone a number", R"({"phone": 790000000})");
        refused("image an object", R"({"image": {"url": "x"}})");
        refused("role a text", R"({"role": "admin"})");
        // Text that cannot be parsed, or that parses to an object, is refused. A bare object or
        // number in the same place, as in the rows above, only leaves the list empty.
        refused("modules text not JSON", R"({"role": {"modules": "pos, order"}})");
        refused("modules text of an object", R"({"role": {"modules": "{}"}})");
    }

    void profileAnswerFromTheServer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, accepted);
        HttpFixture fixture;
        const QString token = QStringLiteral("profile-token");
        fixture.server.route("GET", QStringLiteral("/profile"), FakeReply::text(200, answer, "application/json"));
        CurrentUserProfileNotifier &notifier = fixture.scope().currentUserProfile();
        // The notifier starts with a known profile in both state and cache, so that a refusal can
        // be seen to leave each of them alone.
        waitForTask(notifier.setFromApiResponse(nlohmann::ordered_json::parse(cashierAnswer)));
        const CurrentUserProfile before = notifier.profile();
        const std::optional<QString> cachedBefore = storedSecret(fixture.scope().secureStore(), cacheKey);

        const auto body = waitForTask(fixture.scope().tenantResolver().fetchProfile(fixture.server.domain(), token));
        QVERIFY(body);
        // The token passed to fetchProfile has to travel as a bearer token; the request is looked
        // up on the fake server to prove it.
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/profile")).constFirst().header("Authorization"),
                 "Bearer " + token.toUtf8());
        // runTask is used here because a refused answer ends in an error, which the next branch
        // inspects by type.
        const auto outcome = runTask(notifier.setFromApiResponse(*body));

        if (!accepted) {
            QVERIFY(outcome.errorAs<ProfileFormatError>());
            // The answer must be judged in full before anything changes: a refusal halfway through
            // would leave a mix of the old and the new user in the state or the cache.
            QCOMPARE(notifier.profile(), before);
            QCOMPARE(storedSecret(fixture.scope().secureStore(), cacheKey), cachedBefore);
            return;
        }
        QVERIFY(outcome.succeeded());
        const CurrentUserProfile &profile = notifier.profile();
        // QTEST compares with the named column of the current data row.
        QTEST(profile.name, "name");
        QTEST(profile.email, "email");
        QTEST(roleText(profile.roleId), "roleId");
        QTEST(keysOf(profile.permissions), "permissions");
        // The cache holds what the state holds.
        const auto cached = storedSecret(fixture.scope().secureStore(), cacheKey);
        QVERIFY(cached);
        // Reading the cached text back and comparing profiles tests the content without depending
        // on how the text is laid out.
        QCOMPARE(CurrentUserProfile::fromJson(nlohmann::ordered_json::parse(cached->toStdString())), profile);
    }

    void profileRequestFailureGivesNothing_data()
    {
        // The rows cover two error statuses, a reply that is valid JSON but not an object, and a
        // successful reply without a body.
        QTest::addColumn<FakeReply>("reply");
        QTest::newRow("401") << FakeReply::json(401, {{"message", "Unauthenticated."}});
        QTest::newRow("500") << FakeReply::text(500, "boom");
        QTest::newRow("a list") << FakeReply::json(200, nlohmann::ordered_json::array());
        QTest::newRow("empty") << FakeReply::empty(200);
    }

    void profileRequestFailureGivesNothing()
    {
        QFETCH(FakeReply, reply);
        HttpFixture fixture;
        fixture.server.route("GET", QStringLiteral("/profile"), reply);
        const auto outcome =
            runTask(fixture.scope().tenantResolver().fetchProfile(fixture.server.domain(), QStringLiteral("t")));
        // Two levels again: the task itself succeeds, and the optional inside it is empty. A
        // failed profile request is thus an ordinary result to callers, not an error they have to
        // catch.
        QVERIFY(outcome.succeeded());
        QVERIFY(!*outcome.value);
    }

    // Role 1 opens every module whatever its list; any other role only its own; the empty
    // profile none.
    void moduleRule()
    {
        const auto profileOf = [](const char *answer) {
            return CurrentUserProfile::fromApiResponse(nlohmann::ordered_json::parse(answer));
        };
        // An empty list is used on purpose for role 1, so that a granted module can only come from
        // the role number.
        const CurrentUserProfile superAdmin = profileOf(R"({"role_id": 1, "role": {"modules": []}})");
        const CurrentUserProfile cashier = profileOf(cashierAnswer);
        const CurrentUserProfile empty;
        for (const ModulePermissionInfo &module : ModulePermissions::all()) {
            QVERIFY(superAdmin.hasPermission(module.permission));
            QCOMPARE(cashier.hasPermission(module.permission),
                     module.permission == ModulePermission::pos || module.permission == ModulePermission::order);
            QVERIFY(!empty.hasPermission(module.permission));
        }
        // Adding or removing a module changes this total, so the number has to be updated together
        // with the list.
        QCOMPARE(ModulePermissions::all().size(), std::size_t(30));
        QCOMPARE(ModulePermissions::key(ModulePermission::employeeRole), QStringLiteral("employeeRole"));
        // Looking up a key is case sensitive: "stockTake" is found, and "StockTake" gives nothing.
        QCOMPARE(ModulePermissions::fromKey(u"stockTake"), ModulePermission::stockTake);
        QVERIFY(!ModulePermissions::fromKey(u"StockTake"));
    }

    void cachedFormKeepsItsKeyOrder()
    {
        // The input repeats "order" and lists it before "pos", so the output below also shows that
        // repeats are dropped and the first order is kept.
        const CurrentUserProfile profile = CurrentUserProfile::fromApiResponse(nlohmann::ordered_json::parse(
            R"({"id": 7, "f_name": "Mona", "email": "m@shop.test", "phone": "079", "role_id": 2,
                "role": {"modules": ["order", "pos", "order"]}})"));
        // The exact text is compared, so the order of the keys counts; this works because
        // ordered_json keeps insertion order, while the library's default type sorts keys. The
        // server's id is written as server_id and f_name ends up in name. A missing image is
        // written as null, but a missing company name leaves no key at all.
        QCOMPARE(dumped(profile.toJson()),
                 QStringLiteral(R"({"server_id":7,"name":"Mona","email":"m@shop.test","phone":"079","image":null,)"
                                R"("role_id":2,"permissions":["order","pos"]})"));
        QCOMPARE(CurrentUserProfile::fromJson(profile.toJson()), profile);
        // An empty profile still writes its keys, with null for missing numbers and optional
        // texts, and empty values for the name, the email and the list.
        QCOMPARE(dumped(CurrentUserProfile().toJson()),
                 QStringLiteral(R"({"server_id":null,"name":"","email":"","phone":null,"image":null,)"
                                R"("role_id":null,"permissions":[]})"));
    }

    // The tenant's company name is kept where the server gives it as a text; any other value
    // leaves it out without refusing the profile.
    void theCompanyNameIsKeptWhereGiven_data()
    {
        // The answer is kept as a QString, so the Arabic row passes through UTF-8 on its way to
        // the parser.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("given");
        QTest::addColumn<QString>("company");
        QTest::newRow("a text") << QStringLiteral(R"({"id": 1, "company_name": "Nour Market"})") << true
                                << QStringLiteral("Nour Market");
        QTest::newRow("Arabic") << QStringLiteral(R"({"id": 1, "company_name": "سوق النور"})") << true
                                << QStringLiteral("سوق النور");
        QTest::newRow("absent") << QStringLiteral(R"({"id": 1})") << false << QString();
        QTest::newRow("null") << QStringLiteral(R"({"id": 1, "company_name": null})") << false << QString();
        // More lenient than the email: a number there refuses the whole profile, while a number
        // here only leaves the name out.
        QTest::newRow("a number") << QStringLiteral(R"({"id": 1, "company_name": 12})") << false << QString();
    }
    void theCompanyNameIsKeptWhereGiven()
    {
        QFETCH(QString, answer);
        QFETCH(bool, given);
        QFETCH(QString, company);
        const CurrentUserProfile profile =
            CurrentUserProfile::fromApiResponse(nlohmann::ordered_json::parse(answer.toStdString()));
        QCOMPARE(profile.companyName, given ? std::optional<QString>(company) : std::nullopt);
        // The cache form has to give back an equal profile whether or not a company name was
        // present.
        QCOMPARE(CurrentUserProfile::fromJson(profile.toJson()), profile);
    }

    // After a restart the menus follow the cached profile before any request.
    void restartReadsTheCache()
    {
        TestScope test;
        const CurrentUserProfile cashier =
            CurrentUserProfile::fromApiResponse(nlohmann::ordered_json::parse(cashierAnswer));
        // The cache is written before the notifier is first asked for, as it would be after an
        // earlier run. No server is set up, so the profile can only come from the store.
        waitForTask(test.secureStore().write(cacheKey, QString::fromStdString(cashier.toJson().dump())));

        CurrentUserProfileNotifier &notifier = test.scope().currentUserProfile();
        QTRY_COMPARE(notifier.profile(), cashier);
        QVERIFY(notifier.hasPermission(QStringLiteral("pos")));
        QVERIFY(!notifier.hasPermission(QStringLiteral("product")));
        // A key that names no module is answered with no rather than with an error.
        QVERIFY(!notifier.hasPermission(QStringLiteral("nonsense")));
    }

    void unreadableCacheLeavesTheEmptyProfile_data()
    {
        // Each row must end in the same place: a warning in the log and an empty profile, with no
        // half-read values.
        QTest::addColumn<QString>("cached");
        QTest::addColumn<bool>("storeFails");
        QTest::newRow("not JSON") << QStringLiteral("{oops") << false;
        QTest::newRow("a list") << QStringLiteral("[1]") << false;
        // The cache is read as strictly as the server's answer. A text "1" must not be taken for
        // role 1, which would open every module.
        QTest::newRow("role id a text") << QStringLiteral(R"({"role_id": "1"})") << false;
        // Here the cached text does not matter, because the read itself fails.
        QTest::newRow("store fails") << QString() << true;
    }

    void unreadableCacheLeavesTheEmptyProfile()
    {
        QFETCH(QString, cached);
        QFETCH(bool, storeFails);
        auto store = std::make_shared<InMemorySecureStore>();
        // The write comes before setFailing, since the failing store would refuse it.
        waitForTask(store->write(cacheKey, cached));
        store->setFailing(storeFails);
        // Announced before the notifier is built, because the read and its warning happen during
        // construction. The test also fails if the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^CurrentUserProfile: failed to load cached profile: "));
        // The in-memory store answers at once, so the read has ended when the notifier is made.
        CurrentUserProfileNotifier notifier(store);
        QCOMPARE(notifier.profile(), CurrentUserProfile());
    }

    // The profile set or cleared while the cache is still being read is the one that stays.
    void lateCachedReadIsDropped_data()
    {
        QTest::addColumn<bool>("clearInstead");
        QTest::newRow("set from the server") << false;
        QTest::newRow("cleared") << true;
    }

    void lateCachedReadIsDropped()
    {
        QFETCH(bool, clearInstead);
        auto store = std::make_shared<SlowSecureStore>();
        // The old user has role 1 and a different name, so a late read that got through would show
        // up in the profile and would also open every module.
        const CurrentUserProfile oldUser =
            CurrentUserProfile::fromApiResponse(nlohmann::ordered_json::parse(R"({"f_name": "Old", "role_id": 1})"));
        waitForTask(store->write(cacheKey, QString::fromStdString(oldUser.toJson().dump())));

        // Building the notifier starts the slow read, and the set or clear below runs while it is
        // still pending.
        CurrentUserProfileNotifier notifier(store);
        if (clearInstead)
            waitForTask(notifier.clear());
        else
            waitForTask(notifier.setFromApiResponse(nlohmann::ordered_json::parse(cashierAnswer)));
        const CurrentUserProfile expected = notifier.profile();
        // Only one key is cached, so one finished read means the old profile has been delivered
        // and could have done its harm.
        QTRY_COMPARE(store->finishedReads, 1);
        QCOMPARE(notifier.profile(), expected);
        // The comparison above would also pass if the old profile had slipped in before expected
        // was copied. Checking the name against a fixed value rules that out.
        QCOMPARE(notifier.profile().name, clearInstead ? QString() : QStringLiteral("Mona Haddad"));
    }

    void clearDeletesTheCache()
    {
        TestScope test;
        CurrentUserProfileNotifier &notifier = test.scope().currentUserProfile();
        waitForTask(notifier.setFromApiResponse(nlohmann::ordered_json::parse(cashierAnswer)));
        // Confirms that setting the profile wrote the cache; without this, the absence check after
        // the clear could pass for the wrong reason.
        QVERIFY(test.secureStore().contains(cacheKey));
        waitForTask(notifier.clear());
        QVERIFY(!test.secureStore().contains(cacheKey));
        QCOMPARE(notifier.profile(), CurrentUserProfile());
        // A store that cannot delete still leaves the profile empty.
        waitForTask(notifier.setFromApiResponse(nlohmann::ordered_json::parse(cashierAnswer)));
        test.secureStore().setFailing(true);
        // The task must succeed although the store refuses the delete, so a sign-out is not held
        // up by it.
        QVERIFY(runTask(notifier.clear()).succeeded());
        QCOMPARE(notifier.profile(), CurrentUserProfile());
    }

    void roleModulesFromTheTable_data()
    {
        // The table keeps the modules as a JSON text, so each row gives the raw column content and
        // the keys expected from it.
        QTest::addColumn<QString>("modules");
        QTest::addColumn<QString>("permissions");
        QTest::newRow("empty list") << QStringLiteral("[]") << QString();
        // The second "hr" is a repeat, "Hr" differs in case and "x" is unknown, which leaves hr
        // and pos in their first order.
        QTest::newRow("repeats and unknown keys")
            << QStringLiteral(R"(["hr","pos","hr","Hr","x"])") << QStringLiteral("hr,pos");
        // Unlike a profile from the server, a role whose text cannot be parsed is not refused; it
        // is read as a role without modules.
        QTest::newRow("not JSON") << QStringLiteral("[hr") << QString();
        QTest::newRow("an object") << QStringLiteral(R"({"hr":1})") << QString();
    }

    void roleModulesFromTheTable()
    {
        QFETCH(QString, modules);
        AdminRole row;
        row.id = QStringLiteral("r1");
        row.name = QStringLiteral("Manager");
        row.modules = modules;
        // Set to true so that the check below proves the flag was copied and not left at false.
        row.isSystem = true;
        const UserRole role = UserRole::fromDbRow(row);
        QCOMPARE(role.id, row.id);
        QCOMPARE(role.name, row.name);
        QVERIFY(role.isSystem);
        QTEST(keysOf(role.permissions), "permissions");
    }
};

// The moc output is included after this line because the Q_OBJECT class is defined in a source
// file, not a header.
LEDROVA_TEST_MAIN(TestCurrentUserProfile)
#include "tst_current_user_profile.moc"
