#pragma once

#include "devices/printing/printer_timings.h"
#include "devices/printing/receipt_printer.h"

#include <QObject>
#include <QTimer>

#include <exception>
#include <memory>

class PrinterStream;

// One job's conversation with an ESC/POS printer over a stream. The printer is asked for its
// paper status (DLE EOT 4) and must answer before the job goes out; the job is followed by the
// same request, whose answer says the printer has taken the whole job. So a printer that does
// not open or answer, closes the stream, stops taking bytes or reports no paper (for a job
// that needs it) fails the job with its typed error; the stream is closed either way.
class PrinterExchange : public QObject
{
    Q_OBJECT

public:
    static QCoro::Task<> run(std::unique_ptr<PrinterStream> stream, PrinterJob job, PrinterTimings timings);

Q_SIGNALS:
    void finished();

private:
    enum class Step { Opening, Asking, Sending, Done };

    PrinterExchange(PrinterStream &stream, PrinterJob job, PrinterTimings timings);

    void start();
    void ask();
    void answered();
    void timedOut();
    template <typename Error> void fail();
    void finish();

    PrinterStream &m_stream;
    const PrinterJob m_job;
    const PrinterTimings m_timings;
    QTimer m_deadline;
    Step m_step = Step::Opening;
    std::exception_ptr m_error;
};
