#pragma once

#include "core/providers/form_controller.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class BrandRepository;
class QQuickItem;

// The brand screen's writes: the sheet's save and the list's delete after confirmation.
class BrandEditor : public FormController
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit BrandEditor(QObject *parent = nullptr);
    // Writes through `brands`.
    BrandEditor(BrandRepository &brands, QObject *parent);

    // Whether the name is missing once trimmed.
    Q_INVOKABLE static bool isNameMissing(const QString &name);
    // Updates the brand of `brandId`, or creates one when it is "", with the trimmed names
    // (an empty Arabic name as none); does nothing while a save runs.
    Q_INVOKABLE void save(const QString &brandId, const QString &name, const QString &nameAr);
    QCoro::Task<> saveTask(QString brandId, QString name, QString nameAr);
    // Asks over `context`, then deletes.
    Q_INVOKABLE void deleteBrand(QQuickItem *context, const QString &brandId);
    QCoro::Task<> deleteTask(QPointer<QQuickItem> context, QString brandId);

Q_SIGNALS:
    void deleted();

private:
    void begin() override;

    // The brands given, else the brands module's, known once QML has begun making the editor.
    BrandRepository *m_brands = nullptr;
};
