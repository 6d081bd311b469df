#include "core/platform/accessible_controls.h"

#include <QAccessible>
#include <QQuickItem>

namespace {

// Set while Qt Quick's own interface of an item is made, so that this factory stays out.
bool makingQuickInterface = false;

bool hidesItsText(const QObject *object)
{
    // TextInput.Password and TextInput.PasswordEchoOnEdit.
    constexpr int password = 2;
    constexpr int passwordEchoOnEdit = 3;
    const int echoMode = object->property("echoMode").toInt();
    return echoMode == password || echoMode == passwordEchoOnEdit;
}

// Qt Quick's interface of a control, but for the disabled state and a hidden text.
class ControlAccessible : public QAccessibleInterface
{
public:
    explicit ControlAccessible(QAccessible::Id quickInterface) : m_quick(quickInterface) { }

    bool isValid() const override { return quick() && quick()->isValid(); }
    QObject *object() const override { return quick() ? quick()->object() : nullptr; }
    QWindow *window() const override { return quick() ? quick()->window() : nullptr; }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return quick() ? quick()->relations(match) : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>();
    }
    QAccessibleInterface *focusChild() const override { return quick() ? quick()->focusChild() : nullptr; }
    QAccessibleInterface *childAt(int x, int y) const override { return quick() ? quick()->childAt(x, y) : nullptr; }
    QAccessibleInterface *parent() const override { return quick() ? quick()->parent() : nullptr; }
    QAccessibleInterface *child(int index) const override { return quick() ? quick()->child(index) : nullptr; }
    int childCount() const override { return quick() ? quick()->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return quick() ? quick()->indexOfChild(child) : -1;
    }
    QString text(QAccessible::Text t) const override
    {
        if (!quick() || (t == QAccessible::Value && hidden()))
            return QString();
        return quick()->text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (quick())
            quick()->setText(t, text);
    }
    QRect rect() const override { return quick() ? quick()->rect() : QRect(); }
    QAccessible::Role role() const override { return quick() ? quick()->role() : QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        QAccessible::State state = quick() ? quick()->state() : QAccessible::State();
        const auto *item = qobject_cast<const QQuickItem *>(object());
        if (item && !item->isEnabled()) {
            state.disabled = true;
            state.focusable = false;
        }
        if (hidden())
            state.passwordEdit = true;
        return state;
    }
    QColor foregroundColor() const override { return quick() ? quick()->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return quick() ? quick()->backgroundColor() : QColor(); }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The text interface would give the hidden text character by character.
        if (!quick() || (type == QAccessible::TextInterface && hidden()))
            return nullptr;
        return quick()->interface_cast(type);
    }
    void virtual_hook(int id, void *data) override
    {
        if (quick())
            quick()->virtual_hook(id, data);
    }

private:
    QAccessibleInterface *quick() const { return QAccessible::accessibleInterface(m_quick); }
    bool hidden() const { return object() && object()->inherits("QQuickTextInput") && hidesItsText(object()); }

    QAccessible::Id m_quick;
};

QAccessibleInterface *controlFactory(const QString &, QObject *object)
{
    if (makingQuickInterface || !object || !object->isQuickItemType()
        || !(object->inherits("QQuickControl") || object->inherits("QQuickTextInput")
             || object->inherits("QQuickTextEdit")))
        return nullptr;
    // Qt Quick answers for the class name "QQuickItem" only, which comes after every class
    // of a control: this factory answers first and asks Qt Quick for its own interface.
    makingQuickInterface = true;
    QAccessibleInterface *quick = QAccessible::queryAccessibleInterface(object);
    makingQuickInterface = false;
    if (!quick)
        return nullptr;
    const QAccessible::Id quickId = QAccessible::uniqueId(quick);
    // The cache drops the interface it keeps for the item, this one; Qt Quick's goes with it.
    QObject::connect(object, &QObject::destroyed, [quickId] {
        if (QAccessible::accessibleInterface(quickId))
            QAccessible::deleteAccessibleInterface(quickId);
    });
    return new ControlAccessible(quickId);
}

} // namespace

void installAccessibleControls()
{
    QAccessible::installFactory(&controlFactory);
}
