/*
 * Backs the unit and conversion forms: it checks the input, then runs saves and deletes as
 * coroutines on the two repositories. QML calls plain methods that start a task and drop it; a
 * QCoro task starts at once and carries on without its handle. Saves go through the form base
 * class and its saving state, while deletes ask for confirmation first and then signal success.
 * Both repository pointers must be set before a save or delete, by begin() or by the constructor
 * that takes them.
 */
#include "features/units/providers/unit_editor.h"

#include "core/providers/app_scope.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/units/data/unit_conversion_repository.h"
#include "features/units/data/unit_repository.h"
#include "features/units/units_module.h"
#include "shared/widgets/confirm_dialog.h"

#include <QLoggingCategory>
#include <QQuickItem>

Q_LOGGING_CATEGORY(lcUnitEditor, "ledrova.units.editor")

UnitEditor::UnitEditor(QObject *parent) : FormController(parent) { }

UnitEditor::UnitEditor(UnitRepository &units, UnitConversionRepository &conversions, QObject *parent) :
    FormController(parent),
    m_units(&units),
    m_conversions(&conversions)
{
}

// Fetches the repositories from the scope; the constructor without repositories leaves this to be
// done before they are used.
void UnitEditor::begin()
{
    UnitsModule &module = scope().module<UnitsModule>();
    m_units = &module.repository();
    m_conversions = &module.conversionRepository();
}

bool UnitEditor::isNameMissing(const QString &name)
{
    return name.trimmed().isEmpty();
}

bool UnitEditor::isFromUnitMissing(const QString &fromUnitId)
{
    return fromUnitId.isEmpty();
}

bool UnitEditor::isToUnitInvalid(const QString &fromUnitId, const QString &toUnitId)
{
    // Converting a unit to itself is refused, so the check needs both ids.
    return toUnitId.isEmpty() || toUnitId == fromUnitId;
}

bool UnitEditor::isFactorInvalid(const QString &factor)
{
    return factor.trimmed().isEmpty() || NumberCheck::count(factor) != NumberCheck::NoProblem;
}

void UnitEditor::saveUnit(const QString &unitId, const QString &name, const QString &nameAr, const QString &shortName)
{
    saveUnitTask(unitId, name, nameAr, shortName);
}

// Texts are taken by value because the coroutine can outlive the caller's strings once it
// suspends.
QCoro::Task<> UnitEditor::saveUnitTask(QString unitId, QString name, QString nameAr, QString shortName)
{
    // A second press during a running save is ignored, and the name is checked again here whatever
    // the form did.
    if (saving() || isNameMissing(name))
        co_return;
    UnitRepository &units = *m_units;
    if (unitId.isEmpty())
        co_await runSave(units.create(name.trimmed(), trimmedOrNone(nameAr), trimmedOrNone(shortName)));
    else
        co_await runSave(units.update(unitId, name.trimmed(), trimmedOrNone(nameAr), trimmedOrNone(shortName)));
}

void UnitEditor::saveConversion(const QString &fromUnitId, const QString &toUnitId, const QString &factor)
{
    saveConversionTask(fromUnitId, toUnitId, factor);
}

QCoro::Task<> UnitEditor::saveConversionTask(QString fromUnitId, QString toUnitId, QString factor)
{
    if (saving() || isFromUnitMissing(fromUnitId) || isToUnitInvalid(fromUnitId, toUnitId) || isFactorInvalid(factor))
        co_return;
    // The dereference relies on isFactorInvalid() having turned away blank and unreadable texts
    // just above.
    co_await runSave(m_conversions->create(fromUnitId, toUnitId, *parseNumber(factor)));
}

void UnitEditor::deleteUnit(QQuickItem *context, const QString &unitId)
{
    deleteUnitTask(context, unitId);
}

QCoro::Task<> UnitEditor::deleteUnitTask(QPointer<QQuickItem> context, QString unitId)
{
    // The callback holds a bare pointer to the editor; askThenDelete() calls it only after
    // checking that the editor still exists.
    return askThenDelete(std::move(context), tr("Are you sure you want to delete this unit?"),
                         [this, unitId] { return deleteUnitConfirmed(unitId); });
}

QCoro::Task<> UnitEditor::deleteUnitConfirmed(QString unitId)
{
    return finishDelete(m_units->deleteUnit(std::move(unitId)), &UnitEditor::unitDeleted);
}

void UnitEditor::deleteConversion(QQuickItem *context, qint64 conversionId)
{
    deleteConversionTask(context, conversionId);
}

QCoro::Task<> UnitEditor::deleteConversionTask(QPointer<QQuickItem> context, qint64 conversionId)
{
    return askThenDelete(std::move(context), tr("Are you sure you want to delete this unit conversion?"),
                         [this, conversionId] { return deleteConversionConfirmed(conversionId); });
}

QCoro::Task<> UnitEditor::deleteConversionConfirmed(qint64 conversionId)
{
    return finishDelete(m_conversions->deleteConversion(conversionId), &UnitEditor::conversionDeleted);
}

QCoro::Task<> UnitEditor::askThenDelete(QPointer<QQuickItem> context, QString question,
                                        std::function<QCoro::Task<>()> deleteConfirmed)
{
    // The guarded pointer is null once the item is destroyed, and then there is nothing to show
    // the dialog on.
    if (!context)
        co_return;
    // The editor may be destroyed while the dialog waits for an answer, so it is watched and
    // tested again before the delete starts.
    const QPointer<UnitEditor> self(this);
    QCoro::Task<bool> asking = ConfirmDialog::ask(context, tr("Delete"), question, {}, true);
    if (!co_await std::move(asking) || !self)
        co_return;
    QCoro::Task<> deleting = deleteConfirmed();
    co_await std::move(deleting);
}

// Shared ending of both deletes: the member pointer names the signal to emit on success.
QCoro::Task<> UnitEditor::finishDelete(QCoro::Task<> deleting, void (UnitEditor::*deleted)())
{
    const QPointer<UnitEditor> self(this);
    try {
        // No member is touched while this waits, so the editor may go away meanwhile; then just
        // the signal is dropped.
        co_await std::move(deleting);
    } catch (const std::exception &error) {
        // Shown nowhere; a failure here must not end the application.
        qCWarning(lcUnitEditor, "UnitEditor: the delete failed: %s", error.what());
        // Leaves without the signal, so listeners are not told of a delete that did not happen.
        co_return;
    }
    if (self)
        Q_EMIT(this->*deleted)();
}
