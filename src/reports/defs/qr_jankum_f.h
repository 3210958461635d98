#pragma once
// The balance confirmation letter (외상매출금 잔액 확인서) of one holder at a
// day, as one run: used by the balance window, `varer-cli report qr_jankum_f`
// and `varer-cli confirmations`.
#include "receivables/BalanceConfirmation.h"
#include "reports/engine/ReportData.h"

ReportJob confirmationLetterJob(const ConfirmationRow& row, const QString& day);
