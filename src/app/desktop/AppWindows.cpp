// The windows the main menu opens, by the window class name the menu table
// (MainMenu.cpp) gives. Adding a window is one line here (plus its include):
//
//     r.addWindow("TCUSTOMER_F", makeWindow<TCUSTOMER_F>);
//
// Windows that live for the whole run are added with addPreCreated, in the
// order they are created at start-up (TP_Formf, TCalendarDlg, Ttax_f,
// Ttax_list_f, Ttax_prn_f, Tghyun_job_f); their constructors must not read the
// database, which is opened only after the main window is shown. Menu commands
// without a window of their own (YearClosing, TaxYearClosing) use addCommand.
// A window that serves several items by ReportKind and does not produce all
// of them yet lists the kinds it does; the other items stay disabled, as does
// every item whose name is missing here.
#include "app/desktop/WindowRegistry.h"
#include "books/ui/Tipkum_f.h"
#include "books/ui/Tmast_f.h"
#include "masters/ui/CodeTableWindow.h"
#include "masters/ui/TCUSTOMER_F.h"
#include "masters/ui/TFrm_Car.h"
#include "masters/ui/TISO_F.h"
#include "masters/ui/THYUNJANG_F.h"
#include "masters/ui/TMISU_F.h"
#include "masters/ui/TSIZE_F.h"
#include "masters/ui/Tenrol_f.h"
#include "masters/ui/Tyoung_f.h"
#include "receivables/ui/Thyun_misukum_f.h"
#include "receivables/ui/SpecWindows.h"
#include "receivables/ui/TargetWindows.h"
#include "receivables/ui/Tilyoungupsiljec_f.h"
#include "receivables/ui/Tjankum_f.h"
#include "receivables/ui/Tmastipkum_f.h"
#include "receivables/ui/Tmakam_f.h"
#include "reports/ui/Tgareprint_f.h"
#include "reports/ui/Tgiganprn_f.h"
#include "reports/ui/Tilgae_chul_f.h"
#include "reports/ui/Tulprint_f.h"
#include "reports/ui/Tulprint_f1.h"
#include "receivables/ui/YearClosingCommand.h"
#include "shipping/ui/TFrm_FindCar.h"
#include "shipping/ui/TFrm_FindOandS.h"
#include "shipping/ui/Tcar_carry_f.h"
#include "shipping/ui/Tcarry_list_f.h"
#include "shipping/ui/Tiljaprint_f.h"
#include "shipping/ui/Tsuju_f.h"
#include "tax/ui/Ttax_f.h"
#include "tax/ui/Ttax_list_f.h"
#include "tax/ui/Ttax_move_f.h"
#include "tax/ui/Ttax_prn_f.h"

void registerAppWindows(WindowRegistry& r)
{
    r.addWindow("TCUSTOMER_F", makeWindow<TCUSTOMER_F>);
    r.addWindow("THYUNJANG_F", makeWindow<THYUNJANG_F>);
    r.addWindow("TMISU_F", makeWindow<TMISU_F>);
    r.addWindow("TSIZE_F", makeWindow<TSIZE_F>);
    r.addWindow("TFrm_Car", makeWindow<TFrm_Car>);
    r.addWindow("Tyoung_f", makeWindow<Tyoung_f>);
    r.addWindow("Tcar_cust", makeWindow<Tcar_cust>);
    r.addWindow("Tcarry_f", makeWindow<Tcarry_f>);
    r.addWindow("Tenrol_f", makeWindow<Tenrol_f>);
    r.addWindow("TISO_F", makeWindow<TISO_F>);
    r.addWindow("Tmast_f", makeWindow<Tmast_f>);
    r.addWindow("Tipkum_f", makeWindow<Tipkum_f>);
    r.addWindow("Tiljaprint_f", makeWindow<Tiljaprint_f>, {1, 2, 3, 4, 5, 6}); // the daily journals and the shipment closing
    r.addWindow("Tmakam_f", makeWindow<Tmakam_f>);
    r.addWindow("Thyun_misukum_f", makeWindow<Thyun_misukum_f>);
    r.addWindow("Tilyoungupsiljec_f", makeWindow<Tilyoungupsiljec_f>);
    r.addWindow("Tjankum_f", makeWindow<Tjankum_f>);
    r.addWindow("Tmastipkum_f", makeWindow<Tmastipkum_f>);
    r.addWindow("Tdamdang_f", makeWindow<Tdamdang_f>);
    r.addWindow("Tdamdang_ul_f", makeWindow<Tdamdang_ul_f>);
    r.addWindow("Tcust_yejung_f", makeWindow<Tcust_yejung_f>);
    r.addWindow("Tsizewonga_f", makeWindow<Tsizewonga_f>);
    r.addWindow("Tsizemast_f", makeWindow<Tsizemast_f>);
    r.addWindow("Tgiganprn_f", makeWindow<Tgiganprn_f>, Tgiganprn_f::kinds());
    r.addWindow("Tgareprint_f", makeWindow<Tgareprint_f>, {1, 2, 3}); // the transaction statements
    r.addWindow("Tilgae_chul_f", makeWindow<Tilgae_chul_f>);
    r.addWindow("Tulprint_f", makeWindow<Tulprint_f>, Tulprint_f::kindNumbers());
    r.addWindow("Tulprint_f1", makeWindow<Tulprint_f1>, Tulprint_f1::kindNumbers());
    r.addWindow("Tsuju_f", makeWindow<Tsuju_f>);
    r.addWindow("TFrm_FindOandS", makeWindow<TFrm_FindOandS>);
    r.addWindow("TFrm_FindCar", makeWindow<TFrm_FindCar>);
    r.addWindow("Tcar_carry_f", makeWindow<Tcar_carry_f>);
    r.addWindow("Tcarry_list_f", makeWindow<Tcarry_list_f>);
    r.addWindow("Ttax_move_f", makeWindow<Ttax_move_f>);
    r.addPreCreated("Ttax_f", makeWindow<Ttax_f>);
    r.addPreCreated("Ttax_list_f", makeWindow<Ttax_list_f>);
    r.addPreCreated("Ttax_prn_f", makeWindow<Ttax_prn_f>);
    r.addCommand("YearClosing", [](QWidget* parent) { RunYearClosing(parent, 0); });
    r.addCommand("TaxYearClosing", [](QWidget* parent) { RunYearClosing(parent, 1); });
}
