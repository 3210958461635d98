#pragma once
// The summary table of a tax invoice search (세금계산서 합계표 of the invoice
// list): the listed invoices with their supply amount, VAT and total.
#include "data/Sql.h"
#include "reports/engine/ReportData.h"

// `invoices`: rows of TaxInvoices::list, printed in their order.
ReportJob invoiceListJob(const Rows& invoices);
