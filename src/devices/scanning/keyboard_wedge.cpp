#include "devices/scanning/keyboard_wedge.h"

#include "core/utils/number_text.h"
#include "devices/scanning/scan_input.h"

#include <QCoreApplication>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QWindow>

namespace {

// Whether the window's focused object takes typed text (a text field or editor): then it
// gets the code itself.
bool textFieldFocused(QWindow *window)
{
    QObject *focus = window->focusObject();
    if (!focus)
        return false;
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focus, &query);
    return query.value(Qt::ImEnabled).toBool();
}

bool isModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

} // namespace

KeyboardWedge::KeyboardWedge(ScanInput &input, QObject *parent) : QObject(parent), m_input(input)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

KeyboardWedge::~KeyboardWedge()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool KeyboardWedge::keyPressed(int key, const QString &text, Qt::KeyboardModifiers modifiers, qint64 atMs)
{
    // A scanner types an upper-case letter as Shift and the letter, like a keyboard: Shift
    // (or another modifier) pressed alone neither types nor breaks the run.
    if (isModifier(key))
        return false;
    const bool inTime = !m_run.isEmpty() && atMs - m_lastKeyMs <= keyGapMs && atMs >= m_lastKeyMs;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const QString code = inTime && m_run.size() >= minimumLength ? westernDigits(m_run) : QString();
        m_run.clear();
        return !code.isEmpty() && m_input.hand(code);
    }
    const bool typed = text.size() == 1 && text.at(0).isPrint()
        && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!typed) {
        m_run.clear();
        return false;
    }
    if (!inTime)
        m_run.clear();
    m_run += text;
    m_lastKeyMs = atMs;
    return false;
}

bool KeyboardWedge::eventFilter(QObject *watched, QEvent *event)
{
    // A key reaches the window first, then the window hands it to its focused item: only
    // the window's delivery is read, once per key.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (textFieldFocused(static_cast<QWindow *>(watched))) {
        m_run.clear();
        return false;
    }
    return keyPressed(key->key(), key->text(), key->modifiers(), qint64(key->timestamp()));
}
