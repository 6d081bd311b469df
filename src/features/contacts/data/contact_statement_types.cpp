#include "features/contacts/data/contact_statement_types.h"

ContactStatementResult ContactStatementResult::fromApiBody(const nlohmann::ordered_json &body)
{
    const nlohmann::ordered_json &data = StatementJson::data(body);
    return ContactStatementResult{.entries = StatementJson::entries(data),
                                  .closingBalance = StatementJson::number(data, "closing_balance"),
                                  .totalDebit = StatementJson::number(data, "total_debit"),
                                  .totalCredit = StatementJson::number(data, "total_credit")};
}

ContactBalanceSummary ContactBalanceSummary::fromStatement(const ContactStatementResult &statement)
{
    return {.balance = Money::fromDouble(statement.closingBalance),
            .totalDebit = Money::fromDouble(statement.totalDebit),
            .totalCredit = Money::fromDouble(statement.totalCredit)};
}
