/*
 * Answers that do nothing, for a picker that needs no dialog from the screen.
 */
#include "core/platform/file_picker.h"

void FilePicker::accept(const QUrl &) { }

void FilePicker::cancel() { }
