/*
 * Gives an error's text in the language active at the call; a later language change does not alter
 * the returned text.
 */
#include "core/providers/form_save.h"

#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/error_message.h"

QString saveErrorText(const std::exception &error)
{
    return errorMessage(error, AppScope::instance().locale().activeLanguage());
}
