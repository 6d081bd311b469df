#pragma once

#include "core/providers/qml_scope.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class NameFilterModel;
class NamedItemsModel;
class QModelIndex;
class QAbstractItemModel;
class QQuickItem;
class StockTakeModule;
class WatchedListModel;
Q_MOC_INCLUDE(<QAbstractItemModel>)

// The count screen of one take: its watched items (every stored count shows at once), the
// name search, the figures of the whole take, a write per count, and completing or
// cancelling after a question. Counts are written as typed, unawaited; the last write stays.
class StockTakeCountController : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString stockTakeId READ stockTakeId WRITE setStockTakeId NOTIFY stockTakeIdChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY itemsChanged)
    // The items the search leaves, by product name (roles are the `StockTakeItem` members).
    Q_PROPERTY(QAbstractItemModel *shownItems READ shownItems NOTIFY itemsChanged)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY figuresChanged)
    // Over every item of the take, whatever the search.
    Q_PROPERTY(int totalItems READ totalItems NOTIFY figuresChanged)
    Q_PROPERTY(int matchedItems READ matchedItems NOTIFY figuresChanged)
    Q_PROPERTY(int varianceItems READ varianceItems NOTIFY figuresChanged)
    // True while the search field takes the title's place; turning it off clears the search.
    Q_PROPERTY(bool searching READ searching WRITE setSearching NOTIFY searchChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(bool completing READ completing NOTIFY completingChanged)

public:
    explicit StockTakeCountController(QObject *parent = nullptr);
    StockTakeCountController(AppScope &scope, QObject *parent);
    ~StockTakeCountController() override;

    const QString &stockTakeId() const { return m_stockTakeId; }
    // Set once; the items are watched from then on.
    void setStockTakeId(const QString &id);
    bool loaded() const;
    QAbstractItemModel *shownItems() const;
    int shownCount() const;
    int totalItems() const { return m_totalItems; }
    int matchedItems() const { return m_matchedItems; }
    int varianceItems() const { return m_totalItems - m_matchedItems; }
    bool searching() const { return m_searching; }
    void setSearching(bool searching);
    QString search() const;
    void setSearch(const QString &search);
    bool completing() const { return m_completing; }

    // Stores an item's count without waiting; a refusal (a take with a refused change) is
    // told by failed(text).
    Q_INVOKABLE void writeCount(const QString &itemId, double count);
    QCoro::Task<> storeCount(QString itemId, double count);
    // What a scanner's code does: shown as the search (searching on), then scanned(code).
    // An empty code does nothing.
    Q_INVOKABLE void applyScannedCode(const QString &code);
    // A scanned product: `quantity` more counted of its item (one for a product's code, the
    // weight of a scale label; counted("name: count")); a product the take does not hold is
    // searched for by its code, as applyScannedCode does.
    Q_INVOKABLE void countScanned(const QString &productId, const QString &code, double quantity = 1);
    // Asks over `screen`, then completes: completed() or failed(text).
    Q_INVOKABLE void complete(QQuickItem *screen);
    QCoro::Task<> completeTask(QPointer<QQuickItem> screen);
    QCoro::Task<> completeConfirmed();
    // Asks over `screen`, then cancels: cancelled() or failed(text).
    Q_INVOKABLE void cancel(QQuickItem *screen);
    QCoro::Task<> cancelTask(QPointer<QQuickItem> screen);
    QCoro::Task<> cancelConfirmed();

Q_SIGNALS:
    void stockTakeIdChanged();
    void itemsChanged();
    void figuresChanged();
    void searchChanged();
    void completingChanged();
    void scanned(const QString &code);
    void counted(const QString &message);
    void completed();
    void cancelled();
    void failed(const QString &message);

private:
    void begin() override;
    StockTakeModule &takes() const;
    // Every item's variance again (a new list), or only those of changed rows (a count).
    void recount();
    void recountRows(const QModelIndex &first, const QModelIndex &last);
    void setCompleting(bool completing);

    QString m_stockTakeId;
    WatchedListModel *m_items = nullptr;
    // The items named in the screen's language, then narrowed by the search.
    NamedItemsModel *m_named = nullptr;
    NameFilterModel *m_shown = nullptr;
    // Of every item, in the list's order.
    QList<double> m_variances;
    int m_totalItems = 0;
    int m_matchedItems = 0;
    bool m_searching = false;
    bool m_completing = false;
};

// One count card's state: the count it last knew and its field's text. Typing writes every
// text that reads as a count of 0 or more (the one number rule; another is refused under the
// field and written nowhere); plus and minus step by one. When the stored count changes
// elsewhere the card takes it, and replaces the field's text unless that text already reads
// as exactly the stored count; its own last write coming back leaves the text as typed.
class CountCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StockTakeCountController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(QString itemId MEMBER m_itemId NOTIFY itemIdChanged)
    // Bound to the stored counted quantity.
    Q_PROPERTY(double storedCount READ storedCount WRITE setStoredCount NOTIFY storedCountChanged)
    Q_PROPERTY(QString text READ text NOTIFY textReplaced)
    Q_PROPERTY(double currentCount READ currentCount NOTIFY currentCountChanged)
    Q_PROPERTY(bool canDecrease READ canDecrease NOTIFY currentCountChanged)

public:
    explicit CountCardState(QObject *parent = nullptr);

    StockTakeCountController *controller() const { return m_controller; }
    void setController(StockTakeCountController *controller);
    double storedCount() const { return m_storedCount; }
    void setStoredCount(double count);
    const QString &text() const { return m_text; }
    double currentCount() const { return m_currentCount; }
    bool canDecrease() const { return m_currentCount > 0; }

    // The user's edit of the field: kept as typed, stored only once finished.
    Q_INVOKABLE void edited(const QString &text);
    // The user has finished typing (Enter, or the field lost the focus): the count typed is
    // stored and sent; a text that is no count is not (its reason stays under the field).
    Q_INVOKABLE void finished();
    Q_INVOKABLE void increase();
    // Never below 0.
    Q_INVOKABLE void decrease();

Q_SIGNALS:
    void controllerChanged();
    void itemIdChanged();
    void storedCountChanged();
    // The field is to show `text`.
    void textReplaced(const QString &text);
    void currentCountChanged();

private:
    void setCurrentCount(double count);
    void replaceText(const QString &text);
    void write(double count);

    QPointer<StockTakeCountController> m_controller;
    QString m_itemId;
    double m_storedCount = 0;
    bool m_hasStoredCount = false;
    QString m_text;
    // Typed since the last finished().
    bool m_typed = false;
    // The counts this card wrote whose stored value has not come back yet, oldest first.
    QList<double> m_written;
    double m_currentCount = 0;
};
