#pragma once

#include <QObject>
#include <QString>

class ScanInput;

// A barcode scanner that acts as a keyboard (USB or Bluetooth) types its code, then Enter,
// each key within a few milliseconds of the last. While no text field has the focus, the
// wedge watches the keys the application's windows receive and hands such a run to the
// scan input: at least two characters, each within `keyGapMs` of the one before, then
// Enter within the same gap (a modifier pressed alone, the Shift before an upper-case
// letter, is no key of the run). The characters still reach the focused control (a person's
// keys are untouched); the Enter that ends a code is taken, so it presses no button. With a
// text field focused, the field receives the code and its own Enter decides.
class KeyboardWedge : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 keyGapMs = 50;
    static constexpr int minimumLength = 2;

    // Watches the keys of the whole application from now on, until destroyed.
    explicit KeyboardWedge(ScanInput &input, QObject *parent = nullptr);
    ~KeyboardWedge() override;

    // One key as the window received it, at its event time in milliseconds; true when it
    // ended a code that was handed on (the caller swallows it).
    bool keyPressed(int key, const QString &text, Qt::KeyboardModifiers modifiers, qint64 atMs);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ScanInput &m_input;
    QString m_run;
    qint64 m_lastKeyMs = 0;
};
