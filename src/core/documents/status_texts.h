#pragma once

#include "core/documents/document_kind.h"

// The status names several kinds share, in both languages, for their status tables.
namespace statustext {

inline const BilingualText draft{QStringLiteral("Draft"), QStringLiteral("مسودة")};
inline const BilingualText approved{QStringLiteral("Approved"), QStringLiteral("معتمد")};
inline const BilingualText reversed{QStringLiteral("Reversed"), QStringLiteral("معكوس")};
inline const BilingualText cancelled{QStringLiteral("Cancelled"), QStringLiteral("ملغي")};
inline const BilingualText completed{QStringLiteral("Completed"), QStringLiteral("مكتمل")};
inline const BilingualText delivered{QStringLiteral("Delivered"), QStringLiteral("تم التسليم")};

} // namespace statustext
