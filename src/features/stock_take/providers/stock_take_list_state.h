#pragma once

#include <QObject>
#include <QString>

class DocumentListModel;
class QAbstractItemModel;

// The stock take list's status filter, kept for the whole run ("" = every status), and the
// kind's document list that follows it (newest date first). The model is made at its first
// read and replaced when the filter changes.
class StockTakeListState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString statusFilter READ statusFilter WRITE setStatusFilter NOTIFY statusFilterChanged)
    Q_PROPERTY(QAbstractItemModel *list READ list NOTIFY listChanged)

public:
    using QObject::QObject;
    ~StockTakeListState() override;

    const QString &statusFilter() const { return m_statusFilter; }
    void setStatusFilter(const QString &status);
    QAbstractItemModel *list();

Q_SIGNALS:
    void statusFilterChanged();
    void listChanged();

private:
    QString m_statusFilter;
    DocumentListModel *m_list = nullptr;
};
