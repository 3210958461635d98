#pragma once
#include "books/BookSearch.h"
#include "reports/engine/ReportData.h"

// The customer/spec sales print of the sales search (qr_custmast_f): the
// search listing with its subtotal lines shaded.
ReportJob salesSearchJob(const BookSearch::Criteria& c, int bookMode);
// The period sales print (qr_mastilbo_f2): the book's rows of the period by
// day, with day and running sums and the public-works and private totals.
ReportJob salesPeriodJob(const BookSearch::Criteria& c, int bookMode);
