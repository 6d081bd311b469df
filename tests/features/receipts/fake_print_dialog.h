#pragma once

#include "features/receipts/printing/platform_print_dialog.h"
#include "features/receipts/printing/print_errors.h"

#include <QBuffer>
#include <QObject>
#include <QPdfWriter>
#include <QStringList>
#include <qcoro/qcorosignal.h>

// A print dialog that answers as the test says: prints into a PDF document it keeps,
// cancels, or fails; held, it answers only once released.
class FakePrintDialog : public QObject, public PlatformPrintDialog
{
    Q_OBJECT

public:
    enum class Answer { Print, Cancel, Fail };

    Answer answer = Answer::Print;
    bool hold = false;
    QStringList jobs;
    QByteArray document;

    void release() { Q_EMIT released(); }

    QCoro::Task<PrintOutcome> print(QString jobName, QPageLayout layout, DocumentPainter paint) override
    {
        jobs.append(jobName);
        if (hold)
            co_await qCoro(this, &FakePrintDialog::released);
        if (answer == Answer::Cancel)
            co_return PrintOutcome::Cancelled;
        if (answer == Answer::Fail)
            throw PrintFailedError();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setPageLayout(layout);
            paint(writer);
        }
        document = buffer.data();
        co_return PrintOutcome::Printed;
    }

Q_SIGNALS:
    void released();
};
