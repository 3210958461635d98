#pragma once
// A small bar chart painted with QPainter: one bar per labelled value, the
// value axis at the left with its title ("수량(㎥)") and tick figures in a
// number mask ("#,##0", thousands separators), the labels under the bars
// (turned upright when they do not fit side by side) and each bar's figure
// over it where it fits. Negative values hang below the zero line. Hovering
// over a bar shows its label and figure.
//
//   auto* chart = new BarChart("chart1", tab);
//   chart->setAxisTitle("수량(㎥)");
//   chart->setBars({{"25-21-15", 1250.5}, {"25-24-15", 310}});
#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

class BarChart : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        QString label;
        double value = 0;
    };

    explicit BarChart(const QString& name, QWidget* parent = nullptr);

    void setBars(const QList<Bar>& bars);
    const QList<Bar>& bars() const { return bars_; }
    void setTitle(const QString& title);      // a line over the chart; empty: none
    void setAxisTitle(const QString& title);  // beside the value axis
    void setValueMask(const QString& mask);   // ticks and figures; "#,##0" by default
    void setBarColor(const QColor& color);
    QColor barColor() const { return color_; }

    // The geometry for the widget's present size, in widget coordinates (the
    // painting uses the same): the plotting area, the bar of each value, and
    // the values the axis marks (from the lowest) with their texts.
    QRectF plotRect() const;
    QRectF barRect(int i) const;
    QList<double> ticks() const;
    QStringList tickTexts() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    struct Layout {
        QRectF plot;
        double low = 0, high = 1, step = 1; // the axis
        bool uprightLabels = false;
        double titleHeight = 0, axisTitleWidth = 0;
        double y(double v) const { return plot.bottom() - (v - low) / (high - low) * plot.height(); }
    };
    Layout layout() const;
    QRectF barRect(const Layout& l, int i) const;
    int barAt(const QPoint& p) const;

    QList<Bar> bars_;
    QString title_, axisTitle_;
    QString mask_ = QStringLiteral("#,##0");
    QColor color_{58, 110, 165};
};
