// The sold goods report over an answer of 20,000 lines from the fake tenant, offscreen at
// 1280 x 800: the time from opening the screen (the request sent) to its first rows on show,
// and the longest the window's event loop stood still meanwhile (a 2 ms timer's longest gap
// beyond its interval); then the answer's reading alone: the JSON decoding of the body and
// the reading of the decoded answer into the report's lines. Median of 7 each.
// Run: QT_QPA_PLATFORM=offscreen build/bench/reports/bench_sold_goods

#include "../bench_environment.h"
#include "../timing.h"
#include "core/api/http_fixture.h"
#include "features/reports/data/server_reports.h"
#include "features/reports/providers/server_report_states.h"
#include "features/reports/server_reports_module.h"
#include "support/quick_items.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int lineCount = 20'000;
constexpr int runs = 7;
constexpr int deadlineMs = 20'000;

QByteArray answerBody()
{
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    for (int line = 0; line < lineCount; ++line)
        data.push_back({{"id", std::to_string(line / 3) + "-" + std::to_string(line % 3 + 1)},
                        {"product_id", 1000 + line % 500},
                        {"product_name", "Product " + std::to_string(line % 500)},
                        {"customer_name", line % 4 == 0 ? nlohmann::ordered_json("Sara Al-Amin") : nullptr},
                        {"source", "pos"},
                        {"quantity", 1 + line % 5},
                        {"price", 2.5 + line % 40},
                        {"date", "2026-12-13 14:05"},
                        {"order_number", std::to_string(line / 3)},
                        {"order_id", line / 3},
                        {"order_status", line % 9 == 0 ? "pending" : "completed"}});
    const nlohmann::ordered_json body{
        {"success", true},
        {"data", data},
        {"summary", {{"total_items", lineCount}, {"total_qty", 60'000}, {"total_revenue", 450'000.5}}}};
    return QByteArray::fromStdString(body.dump());
}

template <typename Done> void waitOrStop(const char *what, Done done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > deadlineMs) {
            std::fprintf(stderr, "bench_sold_goods: %s did not come within %d s\n", what, deadlineMs / 1000);
            std::exit(1);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 2);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray body = answerBody();
    HttpFixture http;
    http.server.route("GET", QStringLiteral("/report/sold-goods"), FakeReply::text(200, body, "application/json"));
    http.signIn(QStringLiteral("bench-token"));
    SoldGoodsReport &report = http.scope().module<ServerReportsModule>().soldGoods();

    std::unique_ptr<QQmlEngine> engine = TestScope::makeEngine(http.scope());
    QQmlComponent component(engine.get());
    component.setData("import QtQuick\nimport Ledrova\n"
                      "Window { width: 1280; height: 800; visible: true; SoldGoodsScreen { anchors.fill: parent } }",
                      QUrl(QStringLiteral("qrc:/bench/SoldGoodsWindow.qml")));

    // The longest gap between two ticks of a 2 ms timer, beyond its interval: how long the
    // window could not answer.
    QElapsedTimer sinceTick;
    double longestStall = 0;
    QTimer ticker;
    ticker.setInterval(2);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, msSince(sinceTick) - 2);
        sinceTick.restart();
    });

    QList<double> shown;
    QList<double> stalls;
    QList<double> made; // the part of the stall that is the screen's own making
    std::unique_ptr<QObject> root;
    for (int run = 0; run <= runs; ++run) {
        root.reset();
        longestStall = 0;
        sinceTick.start();
        ticker.start();
        QElapsedTimer timer;
        timer.start();
        // The report keeps its answer for the run: each opening after the first picks the
        // range again, which reads it anew from the loading state.
        if (run > 0)
            report.range()->setRange(report.range()->from(), report.range()->to());
        root.reset(component.create());
        if (!root)
            qFatal("%s", qPrintable(component.errorString()));
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        const double making = msSince(timer);
        waitOrStop("the first row", [&] {
            QQuickItem *first = findQuickItem(window->contentItem(), QStringLiteral("reportLine0"));
            return first && first->isVisible() && report.status() == FutureState::Ready
                && report.rows()->rowCount() == lineCount;
        });
        ticker.stop();
        // The first opening loads the QML types: not counted.
        if (run > 0) {
            shown.append(msSince(timer));
            stalls.append(longestStall);
            made.append(making);
        }
    }

    QList<double> decoding;
    QList<double> reading;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const nlohmann::ordered_json decoded = HttpResponse::decodeBody(body, QByteArray("application/json"));
        decoding.append(msSince(timer));
        timer.restart();
        const SoldGoodsData data = SoldGoodsData::fromBody(decoded);
        reading.append(msSince(timer));
        if (data.items.size() != lineCount)
            std::exit(1);
    }
    std::printf("sold goods: %d lines, %.1f MB answer\n", lineCount, double(body.size()) / 1e6);
    std::printf("screen opened to first rows shown %8.3f ms median of %d (goal < 300)\n", median(shown), runs);
    std::printf("longest stall of the window       %8.3f ms median, %8.3f ms worst (goal < 50)\n", median(stalls),
                *std::max_element(stalls.begin(), stalls.end()));
    std::printf("making the screen (within the stall) %5.3f ms median\n", median(made));
    std::printf("JSON decoding of the answer       %8.3f ms median\n", median(decoding));
    std::printf("reading the decoded lines         %8.3f ms median\n", median(reading));
    return 0;
}
