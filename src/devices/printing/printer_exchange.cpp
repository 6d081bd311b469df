/*
 * Drives one print job as a chain of signals with a coroutine around it. run() starts the exchange
 * and waits for finished; the opened stream leads to ask(), and the printer's first answer makes
 * answered() send the job, its second ends it. m_step tells which answer is due, and one deadline
 * timer is restarted for each step. Success and failure both end in finish(), after which run()
 * rethrows the stored error, if there is one.
 */
#include "devices/printing/printer_exchange.h"

#include "devices/printing/escpos.h"
#include "devices/printing/printer_errors.h"
#include "devices/printing/printer_stream.h"

#include <QIODevice>
#include <QLoggingCategory>
#include <qcoro/qcorosignal.h>

Q_LOGGING_CATEGORY(lcPrinterExchange, "ledrova.devices.printer")

QCoro::Task<> PrinterExchange::run(std::unique_ptr<PrinterStream> stream, PrinterJob job, PrinterTimings timings)
{
    // Both go later: the last signal may come from inside the stream's own emission.
    std::unique_ptr<PrinterExchange, void (*)(PrinterExchange *)> exchange(
        new PrinterExchange(*stream, std::move(job), timings), [](PrinterExchange *p) { p->deleteLater(); });
    std::unique_ptr<PrinterStream, void (*)(PrinterStream *)> owned(stream.release(),
                                                                    [](PrinterStream *p) { p->deleteLater(); });
    exchange->start();
    // The stream may fail while start() is still opening it; finished has then been emitted
    // already, and waiting for it now would never end.
    if (exchange->m_step != Step::Done)
        co_await qCoro(exchange.get(), &PrinterExchange::finished);
    if (exchange->m_error)
        std::rethrow_exception(exchange->m_error);
}

PrinterExchange::PrinterExchange(PrinterStream &stream, PrinterJob job, PrinterTimings timings) :
    m_stream(stream),
    m_job(std::move(job)),
    m_timings(timings)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &PrinterExchange::timedOut);
    connect(&stream, &PrinterStream::opened, this, &PrinterExchange::ask);
    connect(&stream, &PrinterStream::failed, this, &PrinterExchange::fail<PrinterNotAnsweringError>);
    connect(&stream, &PrinterStream::closed, this, &PrinterExchange::fail<PrinterClosedError>);
    connect(&stream.device(), &QIODevice::readyRead, this, &PrinterExchange::answered);
}

void PrinterExchange::start()
{
    m_deadline.start(m_timings.connect);
    m_stream.open();
}

void PrinterExchange::ask()
{
    // An opened signal after the first must not send a second request, whose answer would be taken
    // for the job's.
    if (m_step != Step::Opening)
        return;
    m_step = Step::Asking;
    m_deadline.start(m_timings.answer);
    m_stream.device().write(escpos::paperStatusRequest());
}

void PrinterExchange::answered()
{
    const QByteArray answer = m_stream.device().readAll();
    if (answer.isEmpty() || (m_step != Step::Asking && m_step != Step::Sending))
        return;
    // Only the last byte counts when several arrive together. A job that needs no paper goes on
    // whatever the byte says.
    if (m_job.needsPaper && escpos::reportsPaperOut(answer.back())) {
        fail<PaperOutError>();
        return;
    }
    if (m_step == Step::Sending) {
        finish();
        return;
    }
    m_step = Step::Sending;
    m_deadline.start(m_timings.job);
    m_stream.device().write(m_job.commands + escpos::paperStatusRequest());
}

void PrinterExchange::timedOut()
{
    if (m_step == Step::Sending)
        fail<PrinterStalledError>();
    else
        fail<PrinterNotAnsweringError>();
}

template <typename Error> void PrinterExchange::fail()
{
    if (m_step == Step::Done)
        return;
    const Error error;
    qCInfo(lcPrinterExchange) << "PrinterExchange:" << error.what();
    // Stored before finish(), whose signal may resume run() at once to look for it.
    m_error = std::make_exception_ptr(error);
    finish();
}

void PrinterExchange::finish()
{
    if (m_step == Step::Done)
        return;
    // The order matters: the step and the disconnects come before close(), so that a signal given
    // while closing is not taken for a failure, and finished comes last because run() may go on
    // inside the emission.
    m_step = Step::Done;
    m_deadline.stop();
    QObject::disconnect(&m_stream, nullptr, this, nullptr);
    QObject::disconnect(&m_stream.device(), nullptr, this, nullptr);
    m_stream.close();
    Q_EMIT finished();
}
