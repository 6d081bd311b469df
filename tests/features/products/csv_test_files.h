#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// The header row of the product CSV file, as exported.
inline const QByteArray csvHeader("Code,Name (EN),Name (AR),Selling Price,Purchase Price,Quantity,Tax%,Discount,"
                                  "Discount Type,Category,Brand,Unit");

// Writes `bytes` to `dir`/`name` (the folder made when missing); gives the path.
inline QString writeTestFile(const QString &dir, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning() << "cannot write" << path;
    return path;
}
