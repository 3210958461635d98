/*
 * Turns a double into text according to a display mask. A "%…n" format is first rewritten into an
 * equivalent display mask. The '0's after the dot set the minimum number of decimals, and the '0's
 * plus the '#'s set the maximum. A comma before the dot turns on thousands grouping. ParseNumber
 * reads typed text back after removing commas and spaces.
 */
#include "widgets/NumberMask.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// "%[width][.decimals]n" as the display mask it stands for: a dot without
// digits means none, no dot at all two.
QString displayMaskOf(const QString& format)
{
    static const QRegularExpression n(QStringLiteral("^%\\d*(?:\\.(\\d*))?n$"));
    const QRegularExpressionMatch m = n.match(format);
    if (!m.hasMatch())
        return format;
    // The number of decimals is capped at 15. "%.2n" gives "#,##0.00", "%.n" captures an empty
    // string and gives "#,##0", and "%n" gives two decimals.
    const int decimals = m.hasCaptured(1) ? std::min(m.captured(1).toInt(), 15) : 2;
    return decimals == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + QString(decimals, u'0');
}

} // namespace

QString FormatNumber(double value, const QString& format)
{
    if (format.isEmpty())
        return QString::number(value, 'g', 15);
    const QString mask = format.startsWith(u'%') ? displayMaskOf(format) : format;
    const qsizetype dot = mask.indexOf(u'.');
    const QString intPart = dot < 0 ? mask : mask.left(dot);
    const QString decPart = dot < 0 ? QString() : mask.mid(dot + 1);
    const int minDecimals = int(decPart.count(u'0'));
    const int maxDecimals = minDecimals + int(decPart.count(u'#'));
    const bool grouping = intPart.contains(u',');
    const bool zeroShown = intPart.contains(u'0') || minDecimals > 0;

    // The number is rounded once, to the largest number of decimals allowed. With "#,##0.##", 3.0
    // becomes "3.00", the loop below strips it to "3.", and then the lone dot is dropped, leaving
    // "3".
    QString text = QString::number(std::abs(value), 'f', maxDecimals);
    if (maxDecimals > minDecimals) {
        // Drop optional trailing zeros, then a dot left alone.
        const qsizetype point = text.indexOf(u'.');
        qsizetype end = text.size();
        while (end > point + 1 + minDecimals && text.at(end - 1) == u'0')
            --end;
        if (end == point + 1)
            --end;
        text.truncate(end);
    }
    const qsizetype point = text.indexOf(u'.');
    QString digits = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point);
    // The value is tested after rounding, so −0.004 under "#,##0.00" shows as "0.00" with no minus
    // sign.
    const bool zero = text.toDouble() == 0; // after rounding to the shown decimals
    // A mask such as "#,###" has no '0' anywhere, so zero shows as empty text.
    if (zero && !zeroShown)
        return QString();
    if (grouping)
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, u',');
    const bool negative = value < 0 && !zero;
    return (negative ? QStringLiteral("-") : QString()) + digits + fraction;
}

double ParseNumber(const QString& text, bool* ok)
{
    QString t = text;
    t.remove(u',');
    t.remove(u' ');
    // Text made only of separators or blanks reads as 0 and counts as valid.
    if (t.isEmpty()) {
        if (ok)
            *ok = true;
        return 0;
    }
    bool good = false;
    const double v = t.toDouble(&good);
    if (ok)
        *ok = good;
    return good ? v : 0;
}
