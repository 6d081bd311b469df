#pragma once

#include "tenant_server/tenant_http_server.h"

#include <QMetaType>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// Types that data-driven tests of several files put in their columns: declared once, since
// the files of one test executable may be compiled together.
Q_DECLARE_METATYPE(FakeReply)
Q_DECLARE_METATYPE(nlohmann::ordered_json)
Q_DECLARE_METATYPE(std::optional<QString>)
