#include "core/db/app_database.h"
#include "support/test_environment.h"

class TestTableContract : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createStatement()
    {
        qDebug() << CategoriesTable::instance().createTableStatement();
    }
};

LEDROVA_TEST_MAIN(TestTableContract)
#include "tst_table_contract.moc"
