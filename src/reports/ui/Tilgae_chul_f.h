#pragma once
// The contract against shipment selector ("출 력"): a public-works customer,
// an optional site range and the day; prints qr_gae_chul_f from the book
// the menu item chose (BookMode 0 sales, 1 tax).
#include <QDialog>

class Field;
class QLabel;
class QPushButton;
class ReportOutputChoice;

class Tilgae_chul_f : public QDialog {
    Q_OBJECT
public:
    // Reads session().BookMode.
    explicit Tilgae_chul_f(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void customerEntered();
    void siteEntered(Field* field, QLabel* name, QWidget* next);
    void all();
    void clearSites();
    void run();

    int book_;
    bool range_ = false;
    ReportOutputChoice* listgubun;
    Field* hy02;
    QLabel* hy02_l;
    Field* hy03;
    QLabel* hy03_l;
    Field* hy04;
    QLabel* hy04_l;
    Field* hy01;
    QPushButton* btn_all;
    QPushButton* btn_clear;
    QPushButton* okbtn;
};
