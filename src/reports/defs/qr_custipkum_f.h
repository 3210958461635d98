#pragma once
#include "books/BookSearch.h"
#include "reports/engine/ReportData.h"

// The customer deposit print of the deposit search (qr_custipkum_f): the
// search listing with its subtotal lines shaded.
ReportJob depositSearchJob(const BookSearch::Criteria& c, int bookMode);
// The period deposit print (qr_ipkumilbo_f1): the book's deposits by day,
// with day and running sums and the public-works and private totals.
ReportJob depositPeriodJob(const BookSearch::Criteria& c, int bookMode);
