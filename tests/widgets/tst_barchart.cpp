#include "widgets/BarChart.h"
#include "widgets/Kit.h"

#include <QImage>
#include <QTest>

namespace {

// The run of bar-coloured pixels in the column through x, from the zero line
// up (or down): its length in pixels.
int paintedHeight(const QImage& img, int x, int zeroY, int direction, const QColor& color)
{
    int n = 0;
    for (int y = zeroY + direction; y >= 0 && y < img.height(); y += direction) {
        if (img.pixelColor(x, y) != color)
            break;
        ++n;
    }
    return n;
}

} // namespace

class TestBarChart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Kit::useApplicationFont(); }

    // Bars painted in proportion to their values, from a zero line, with an
    // axis in round steps shown with thousands separators.
    void barsFollowTheirValues()
    {
        QWidget window;
        window.setObjectName("Twonjang_test");
        auto* chart = new BarChart("chart1", &window);
        chart->setAxisTitle("수량(㎥)");
        chart->setTitle("[[ 규격별 집계 현황 ]]");
        chart->setBars({{"25-21-15", 12500}, {"25-24-15", 5000}, {"40-18-8", 2500}, {"없음", 0}});
        chart->resize(520, 320);
        window.resize(520, 320);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        BarChart* c = window.findChild<BarChart*>("chart1");
        QCOMPARE(c->ticks().first(), 0.0);
        QCOMPARE(c->ticks().last(), 14000.0);
        QCOMPARE(c->tickTexts().mid(0, 3), (QStringList{"0", "2,000", "4,000"}));
        QVERIFY(c->tickTexts().contains("12,000"));

        const QImage img = c->grab().toImage();
        const QRectF plot = c->plotRect();
        const int zero = int(std::round(plot.bottom()));
        QList<int> heights;
        for (int i = 0; i < 4; ++i) {
            const QRectF bar = c->barRect(i);
            QVERIFY(plot.contains(bar.center()) || bar.height() == 0);
            const int x = int(bar.center().x());
            heights << paintedHeight(img, x, zero - 1, -1, c->barColor());
            // Nothing of the bar's colour between two bars.
            QVERIFY(img.pixelColor(int(bar.right()) + 3, zero - 3) != c->barColor());
        }
        // 12,500 : 5,000 : 2,500 : 0 within a pixel of rounding.
        QVERIFY2(std::abs(heights[0] - 5 * heights[2]) <= 3, qPrintable(QString::number(heights[0])));
        QVERIFY(std::abs(heights[1] - 2 * heights[2]) <= 2);
        QVERIFY(heights[2] > 10);
        QCOMPARE(heights[3], 0);
        QVERIFY(std::abs(heights[0] - c->barRect(0).height()) <= 2);
        // The highest bar reaches 12,500 of the axis' 14,000.
        QVERIFY(std::abs(c->barRect(0).height() - plot.height() * 12500 / 14000) < 1);
    }

    // A negative value hangs below the zero line; the axis takes it in.
    void negativeValues()
    {
        BarChart c("chart");
        c.setBars({{"반품", -300}, {"출하", 900}});
        c.resize(300, 240);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QCOMPARE(c.ticks().first(), -400.0);
        QCOMPARE(c.ticks().last(), 1000.0);
        const QRectF down = c.barRect(0), up = c.barRect(1);
        QCOMPARE(down.top(), up.bottom()); // both start at zero
        QVERIFY(std::abs(up.height() - 3 * down.height()) < 1);
        const QImage img = c.grab().toImage();
        QCOMPARE(img.pixelColor(int(down.center().x()), int(down.center().y())), c.barColor());
        QVERIFY(img.pixelColor(int(down.center().x()), int(down.top()) - 4) != c.barColor());

        // No bars at all: an empty plot, nothing to fail on.
        c.setBars({});
        QCOMPARE(c.ticks(), (QList<double>{0, 1})); // never steps finer than the figures show
        QVERIFY(c.barRect(0).isNull());
        QVERIFY(!c.grab().isNull());
    }
};

QTEST_MAIN(TestBarChart)
#include "tst_barchart.moc"
