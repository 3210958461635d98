#pragma once
// Pieces the one-day journals of the journal window share: the day option,
// its check, the long date they print, and their column geometry.
#include "reports/engine/ReportRegistry.h"

#include <QDate>
#include <QRectF>
#include <QString>

namespace DayJournal {

// The --date option of a one-day journal.
ReportOption dayOption();

// The day of a run, checked: throws ReportError when it is not a date.
QDate dayOf(const QString& text);

// "2024년 5월 2일 목요일": the day as the journals print it.
QString longDate(const QDate& day);

// A printed column: left edge and width in millimetres from the left margin.
struct Col {
    double x, w;
    QRectF at(double y, double h) const { return QRectF(x, y, w, h); }
};

} // namespace DayJournal
