/*
 * Paints a bar chart from one Layout that layout() works out afresh for each paint, hit test and
 * geometry query, from the widget's size, font, bars and mask, so painting, tooltips and the
 * public geometry accessors agree. layout() picks a tick step with niceStep, rounds the axis out
 * to whole steps, and measures tick figures and labels to place the plot rectangle and decide
 * whether labels stand upright. paintEvent draws title, axis title, ticks, bars, figures and
 * labels from it; event() answers tooltips through barAt. Every setter stores its value and
 * schedules a repaint.
 */
#include "widgets/BarChart.h"
#include "widgets/NumberMask.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kMargin = 8;
constexpr double kBarShare = 0.6; // of a bar's slot

// 1, 2 or 5 times a power of ten, the nearest to `raw`, and never finer
// than the mask shows.
double niceStep(double raw, const QString& mask)
{
    // Example: raw 250.1 gives magnitude 100 and f 2.501, so the step is 2 × 100 = 200; raw 0.8
    // gives magnitude 0.1 and f 8, so the step is 10 × 0.1 = 1. raw is always above zero here
    // because layout() keeps high above low.
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / magnitude;
    const double step = (f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10) * magnitude;
    int decimals = 0;
    // A mask starting with '%' is read printf-style: no dot gives 2 decimals, else the digits
    // between the dot and the last character ("%.1f" gives 1). Otherwise every character after the
    // dot counts ("#,##0.00" gives 2). With "#,##0" a step of 0.2 is raised to 1, so no tick needs
    // decimals the mask cannot show.
    if (mask.startsWith(u'%')) {
        const qsizetype dot = mask.indexOf(u'.');
        decimals = dot < 0 ? 2 : mask.mid(dot + 1).chopped(1).toInt();
    } else if (const qsizetype dot = mask.indexOf(u'.'); dot >= 0) {
        decimals = int(mask.size() - dot - 1);
    }
    return std::max(step, std::pow(10.0, -decimals));
}

} // namespace

BarChart::BarChart(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    // paintEvent fills the whole rectangle with the Base colour, so the widget is marked as
    // painting all its pixels itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void BarChart::setBars(const QList<Bar>& bars)
{
    bars_ = bars;
    update();
}

void BarChart::setTitle(const QString& title)
{
    title_ = title;
    update();
}

void BarChart::setAxisTitle(const QString& title)
{
    axisTitle_ = title;
    update();
}

void BarChart::setValueMask(const QString& mask)
{
    mask_ = mask;
    update();
}

void BarChart::setBarColor(const QColor& color)
{
    color_ = color;
    update();
}

QSize BarChart::sizeHint() const { return {480, 300}; }
QSize BarChart::minimumSizeHint() const { return {160, 120}; }

BarChart::Layout BarChart::layout() const
{
    Layout l;
    const QFontMetricsF fm(font());

    // The axis: from the lowest to the highest value, zero always inside.
    double low = 0, high = 0;
    // Non-finite values are left out of the axis; barRect draws them with zero height. low and
    // high start at 0, so the zero line is always on the axis.
    for (const Bar& b : bars_) {
        if (!std::isfinite(b.value))
            continue;
        low = std::min(low, b.value);
        high = std::max(high, b.value);
    }
    // With no bars or only zeros the span would be 0, and Layout::y divides by it; high = 1 then
    // gives an axis from 0 to 1.
    if (high - low <= 0)
        high = 1;
    // Example: values 1250.5 and 310 give low 0 and high 1250.5, raw step 250.1, step 200, and an
    // axis from 0 to ceil(6.25) × 200 = 1400.
    l.step = niceStep((high - low) / 5, mask_);
    l.low = std::floor(low / l.step) * l.step;
    l.high = std::ceil(high / l.step) * l.step;

    double tickWidth = 0;
    // The half-step slack keeps the last tick when adding steps repeatedly leaves t a little above
    // high; the widest tick figure sets the left edge of the plot.
    for (double t = l.low; t <= l.high + l.step / 2; t += l.step)
        tickWidth = std::max(tickWidth, fm.horizontalAdvance(FormatNumber(t, mask_)));
    l.titleHeight = title_.isEmpty() ? 0 : fm.height() + 6;
    l.axisTitleWidth = axisTitle_.isEmpty() ? 0 : fm.height() + 6;

    const double left = kMargin + l.axisTitleWidth + tickWidth + 6;
    const double right = width() - kMargin;
    const double slot = bars_.isEmpty() ? 0 : (right - left) / bars_.size();
    double labelWidth = 0;
    for (const Bar& b : bars_)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(b.label));
    // Labels turn upright when the widest one does not fit its slot less 4 px; the label band is
    // then as tall as that label, but never more than a third of the widget's height.
    l.uprightLabels = labelWidth > slot - 4;
    const double labelHeight = l.uprightLabels ? std::min(labelWidth, height() / 3.0) : fm.height();
    const double top = kMargin + l.titleHeight + fm.height() + 2; // room for the figures over the bars
    const double bottom = height() - kMargin - labelHeight - 4;
    // The max calls keep the plot at least 1 px wide and tall when the widget is too small for its
    // margins and texts.
    l.plot = QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
    return l;
}

QRectF BarChart::barRect(const Layout& l, int i) const
{
    if (i < 0 || i >= bars_.size())
        return {};
    // The slot width comes from the plot width, as in paintEvent and barAt; the bar takes
    // kBarShare of it, centred.
    const double slot = l.plot.width() / bars_.size();
    const double w = slot * kBarShare;
    const double x = l.plot.left() + i * slot + (slot - w) / 2;
    const double value = std::isfinite(bars_.at(i).value) ? bars_.at(i).value : 0;
    // The bar runs from the zero line to its value, so a negative value hangs below zero; min and
    // abs keep the height positive either way.
    const double y0 = l.y(0), y1 = l.y(value);
    return QRectF(x, std::min(y0, y1), w, std::abs(y1 - y0));
}

QRectF BarChart::plotRect() const { return layout().plot; }
QRectF BarChart::barRect(int i) const { return barRect(layout(), i); }

QList<double> BarChart::ticks() const
{
    const Layout l = layout();
    QList<double> t;
    // Ticks are low + k × step rather than a running sum, with the same half-step slack as
    // layout() uses for measuring.
    for (int k = 0; l.low + k * l.step <= l.high + l.step / 2; ++k)
        t << l.low + k * l.step;
    return t;
}

QStringList BarChart::tickTexts() const
{
    QStringList texts;
    for (double t : ticks())
        texts << FormatNumber(t, mask_);
    return texts;
}

void BarChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    const Layout l = layout();
    const QFontMetricsF fm(font());
    const QColor text = palette().color(QPalette::Text);

    if (!title_.isEmpty()) {
        p.setPen(text);
        p.drawText(QRectF(kMargin, kMargin, width() - 2 * kMargin, l.titleHeight), Qt::AlignCenter, title_);
    }
    if (!axisTitle_.isEmpty()) {
        p.save();
        p.setPen(text);
        p.translate(kMargin, l.plot.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-l.plot.height() / 2, 0, l.plot.height(), l.axisTitleWidth), Qt::AlignCenter, axisTitle_);
        p.restore();
    }

    // Tick lines and figures.
    const QList<double> marks = ticks();
    for (double t : marks) {
        // Rounding and adding 0.5 puts each 1 px line on a pixel centre, so it is drawn sharp.
        const double y = std::round(l.y(t)) + 0.5;
        // The zero line is drawn dark and the others light; the half-step test allows for a tick
        // that is not exactly 0.
        p.setPen(std::abs(t) < l.step / 2 ? QColor(90, 90, 90) : QColor(222, 222, 222));
        p.drawLine(QPointF(l.plot.left(), y), QPointF(l.plot.right(), y));
        p.setPen(text);
        p.drawText(QRectF(0, y - fm.height() / 2, l.plot.left() - 6, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   FormatNumber(t, mask_));
    }
    p.setPen(QColor(90, 90, 90));
    p.drawLine(QPointF(l.plot.left() + 0.5, l.plot.top()), QPointF(l.plot.left() + 0.5, l.plot.bottom()));

    // Bars, their figures and labels.
    const double slot = bars_.isEmpty() ? 0 : l.plot.width() / bars_.size();
    for (int i = 0; i < bars_.size(); ++i) {
        const QRectF bar = barRect(l, i);
        p.fillRect(bar, color_);
        p.setPen(text);
        const QString figure = FormatNumber(bars_.at(i).value, mask_);
        const bool below = bars_.at(i).value < 0;
        // The figure sits in a slot-wide box just over the bar's top, or just under its bottom for
        // a negative value.
        const QRectF figureRect(l.plot.left() + i * slot, below ? bar.bottom() + 1 : bar.top() - fm.height() - 1, slot,
                                fm.height());
        if (fm.horizontalAdvance(figure) <= slot - 2) // else only its tooltip tells it
            p.drawText(figureRect, Qt::AlignCenter, figure);
        const double labelTop = l.plot.bottom() + 4;
        if (!l.uprightLabels) {
            p.drawText(QRectF(l.plot.left() + i * slot, labelTop, slot, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                       bars_.at(i).label);
        } else {
            // Upright labels are turned about the slot's centre and cut with an ellipsis to the
            // room between the plot and the bottom margin.
            const double room = height() - kMargin - labelTop;
            p.save();
            p.translate(l.plot.left() + i * slot + slot / 2, labelTop);
            p.rotate(-90);
            p.drawText(QRectF(-room, -fm.height() / 2, room, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                       fm.elidedText(bars_.at(i).label, Qt::ElideRight, room));
            p.restore();
        }
    }
}

int BarChart::barAt(const QPoint& pos) const
{
    const Layout l = layout();
    if (bars_.isEmpty() || pos.x() < l.plot.left() || pos.x() >= l.plot.right())
        return -1;
    // The slot index comes from integer division of the offset; the range check covers rounding at
    // the right edge.
    const int i = int((pos.x() - l.plot.left()) / (l.plot.width() / bars_.size()));
    return i >= 0 && i < bars_.size() ? i : -1;
}

bool BarChart::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(e);
        const int i = barAt(help->pos());
        if (i < 0)
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), bars_.at(i).label + u'\n' + FormatNumber(bars_.at(i).value, mask_),
                               this);
        // Every tooltip event is taken here, so the text is shown only over a bar and hidden
        // elsewhere.
        return true;
    }
    return QWidget::event(e);
}
