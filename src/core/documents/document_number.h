#pragma once

#include <QString>

// How documents are numbered, in one place: a draft (or any kind without a sequence) takes a
// random number no other device can make ("DRAFT-3F9A0C12"); a kind with a sequence counts on
// from its highest stored number ("PO-0012", "SR-2025-00012", "ST-0007").
namespace documentnumber {

// The number a voucher carries until the server gives its own.
inline const QString draftPrefix = QStringLiteral("DRAFT-");

// The prefix and the first 8 characters of a new id, upper case.
QString random(const QString &prefix);

// The prefix and the number after `highest`, zero-padded to `width` digits.
QString next(const QString &prefix, qint64 highest, int width);

} // namespace documentnumber
