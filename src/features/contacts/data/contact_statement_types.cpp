/*
 * Reads the server's statement answer into typed entries and amounts, and reduces such a statement
 * to its balance summary.
 */
#include "features/contacts/data/contact_statement_types.h"

ContactStatementResult ContactStatementResult::fromApiBody(const nlohmann::ordered_json &body)
{
    const nlohmann::ordered_json &data = StatementJson::data(body);
    return ContactStatementResult{.entries = StatementJson::entries(data),
                                  .closingBalance = StatementJson::amount(data, "closing_balance"),
                                  .totalDebit = StatementJson::amount(data, "total_debit"),
                                  .totalCredit = StatementJson::amount(data, "total_credit")};
}

ContactBalanceSummary ContactBalanceSummary::fromStatement(const ContactStatementResult &statement)
{
    // Taken over as reported, not worked out again from the entries: the closing balance stands
    // even beside totals that would give another figure.
    return {
        .balance = statement.closingBalance, .totalDebit = statement.totalDebit, .totalCredit = statement.totalCredit};
}
