#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>

#include <optional>

// Header lists keep their order: requests go out with their headers in the order given.
using HttpHeader = QPair<QByteArray, QByteArray>;
using HttpHeaders = QList<HttpHeader>;

// The value of the first header called `name`, compared without regard to case.
std::optional<QByteArray> findHeader(const HttpHeaders &headers, QByteArrayView name);

// Replaces the value of the header called `name` where it stands, or appends it.
void setHeader(HttpHeaders &headers, const QByteArray &name, const QByteArray &value);
