#pragma once
// The tax invoice printed on the pre-printed invoice paper (two copies on one
// sheet: the supplier's above, the buyer's below). Only the invoice's values
// are printed; the form's own lines and the supplier's block are on the paper.
#include "reports/engine/ReportData.h"
#include "tax/TaxInvoices.h"

// Throws ReportError when the totals do not fit the form's boxes: a supply
// total of more than ten digits, VAT of more than nine, or a negative one.
// The buyer's data come from the customer row of the invoice's customer.
ReportJob invoiceFormJob(const Invoice& invoice);
