#pragma once

#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPointF>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <map>
#include <memory>

// An A4 page (595 x 842 points less 40-point margins, at 1200 dots per inch) that keeps the
// texts painted on it, page by page, with where they were put: what a reader of the printed
// page sees, line by line.
class RecordingPage : public QPaintDevice
{
public:
    struct Text
    {
        int page;
        QPointF at;
        QString text;
    };

    RecordingPage() : m_engine(std::make_unique<Engine>(*this)) { }
    ~RecordingPage() override = default;

    void newPage() { ++m_page; }
    int pageCount() const { return m_page + 1; }

    // Each page's lines from the top: the texts on one baseline from left to right, joined
    // without the blanks between or inside them.
    QList<QStringList> pages() const
    {
        QList<QStringList> pages(pageCount());
        std::map<std::pair<int, qint64>, QList<const Text *>> rows;
        for (const Text &text : m_texts)
            rows[{text.page, qRound64(text.at.y())}].append(&text);
        for (auto &[key, texts] : rows) {
            std::sort(texts.begin(), texts.end(), [](const Text *a, const Text *b) { return a->at.x() < b->at.x(); });
            QString line;
            for (const Text *text : texts)
                line += text->text;
            line.remove(QLatin1Char(' '));
            pages[key.first].append(line);
        }
        return pages;
    }

    QPaintEngine *paintEngine() const override { return m_engine.get(); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        constexpr int dpi = 1200;
        const auto pixels = [](double points) { return int(points * dpi / 72); };
        switch (metric) {
        case PdmWidth:
            return pixels(595.28 - 80);
        case PdmHeight:
            return pixels(841.89 - 80);
        case PdmWidthMM:
            return 130;
        case PdmHeightMM:
            return 269;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine final : public QPaintEngine
    {
    public:
        explicit Engine(RecordingPage &page) : QPaintEngine(AllFeatures), m_page(page) { }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
        }
        // Rules, borders and spaces leave no text.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
        void drawRects(const QRectF *, int) override { }
        void drawLines(const QLineF *, int) override { }
        void drawPath(const QPainterPath &) override { }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
        void drawTextItem(const QPointF &at, const QTextItem &item) override
        {
            m_page.m_texts.append({m_page.m_page, m_transform.map(at), item.text()});
        }
        Type type() const override { return User; }

    private:
        RecordingPage &m_page;
        QTransform m_transform;
    };

    std::unique_ptr<Engine> m_engine;
    QList<Text> m_texts;
    int m_page = 0;
};
