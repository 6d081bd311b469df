#pragma once

#include "core/providers/form_controller.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <functional>

class QQuickItem;
class UnitConversionRepository;
class UnitRepository;

// The unit screen's writes: the unit sheet's and the conversion sheet's saves, and the
// deletes of units and conversions after confirmation. Each sheet has its own editor.
class UnitEditor : public FormController
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit UnitEditor(QObject *parent = nullptr);
    // Writes through `units` and `conversions`.
    UnitEditor(UnitRepository &units, UnitConversionRepository &conversions, QObject *parent);

    // The sheets' checks, each true when the field must show its message.
    Q_INVOKABLE static bool isNameMissing(const QString &name);
    Q_INVOKABLE static bool isFromUnitMissing(const QString &fromUnitId);
    // Nothing chosen, or the from-unit again.
    Q_INVOKABLE static bool isToUnitInvalid(const QString &fromUnitId, const QString &toUnitId);
    // Empty, not a number, or not above 0.
    Q_INVOKABLE static bool isFactorInvalid(const QString &factor);

    // Updates the unit of `unitId`, or creates one when it is "", with the trimmed texts (an
    // empty Arabic or short name as none, which an update leaves as stored); does nothing
    // while a save runs or when the name is missing.
    Q_INVOKABLE void saveUnit(const QString &unitId, const QString &name, const QString &nameAr,
                              const QString &shortName);
    QCoro::Task<> saveUnitTask(QString unitId, QString name, QString nameAr, QString shortName);
    // Stores the conversion when every check passes; does nothing while a save runs.
    Q_INVOKABLE void saveConversion(const QString &fromUnitId, const QString &toUnitId, const QString &factor);
    QCoro::Task<> saveConversionTask(QString fromUnitId, QString toUnitId, QString factor);

    // Ask over `context`, then delete. A failed delete is only logged.
    Q_INVOKABLE void deleteUnit(QQuickItem *context, const QString &unitId);
    QCoro::Task<> deleteUnitTask(QPointer<QQuickItem> context, QString unitId);
    Q_INVOKABLE void deleteConversion(QQuickItem *context, qint64 conversionId);
    QCoro::Task<> deleteConversionTask(QPointer<QQuickItem> context, qint64 conversionId);
    // Delete without asking.
    QCoro::Task<> deleteUnitConfirmed(QString unitId);
    QCoro::Task<> deleteConversionConfirmed(qint64 conversionId);

Q_SIGNALS:
    void unitDeleted();
    void conversionDeleted();

private:
    QCoro::Task<> askThenDelete(QPointer<QQuickItem> context, QString question,
                                std::function<QCoro::Task<>()> deleteConfirmed);
    // Awaits the delete, then emits `deleted` while the editor lives.
    QCoro::Task<> finishDelete(QCoro::Task<> deleting, void (UnitEditor::*deleted)());
    void begin() override;

    // Those given, else the units module's, known once QML has begun making the editor.
    UnitRepository *m_units = nullptr;
    UnitConversionRepository *m_conversions = nullptr;
};
