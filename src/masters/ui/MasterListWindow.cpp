/*
 * Builds the left side that the small master windows share: a bold, enlarged title label over a
 * DataGrid, put first in the body with a stretch of 1. Clicking a row or moving to it calls the
 * subclass's showRow, but only while browsing and not during loadList, which raises loading_
 * around the grid load. The first showEvent runs activate once. saveEnded and askRemove end a save
 * or a delete by showing any message and calling browse().
 */
#include "masters/ui/MasterListWindow.h"
#include "masters/MasterCodes.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MasterListWindow::MasterListWindow(const QString& name, const QString& caption, const QString& title,
                                   const QString& gridName, QWidget* parent)
    : EntryForm(name, caption, parent)
{
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* titlePanel = new QLabel(title, left);
    titlePanel->setObjectName(QStringLiteral("title_pan"));
    QFont big = titlePanel->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    titlePanel->setFont(big);
    titlePanel->setAlignment(Qt::AlignCenter);
    leftLayout->addWidget(titlePanel);
    grid_ = new DataGrid(gridName, left);
    leftLayout->addWidget(grid_, 1);
    body()->insertWidget(0, left, 1);

    const auto chosen = [this](int record) {
        // A negative record is ignored. Rows that become current while loadList fills the grid
        // show nothing.
        if (!loading_ && state() == Browse && record >= 0)
            run([this, record] { showRow(record); });
    };
    connect(grid_, &DataGrid::recordClicked, this, chosen);
    connect(grid_, &DataGrid::currentRecordChanged, this, chosen);
}

void MasterListWindow::loadList(const Rows& rows)
{
    loading_ = true;
    grid_->load(rows);
    loading_ = false;
}

void MasterListWindow::showEvent(QShowEvent* e)
{
    EntryForm::showEvent(e);
    // Later showings, such as after a minimise or a hide, keep the fields as they are; opened_
    // lets activate run only on the first showing.
    if (opened_)
        return;
    opened_ = true;
    run([this] { activate(); });
}

bool MasterListWindow::saveEnded(const QString& msg, const QString& gone)
{
    if (!msg.isEmpty())
        Messages::info(this, msg);
    // A message equal to gone, such as a row that went meanwhile, is shown and still ends in
    // browsing. Any other message leaves the form open so the entry can be corrected.
    if (!msg.isEmpty() && msg != gone)
        return false;
    browse();
    button(QStringLiteral("newbtn"))->setFocus();
    return true;
}

void MasterListWindow::askRemove(const std::function<QString()>& remove)
{
    if (!Messages::confirm(this, MasterCodes::MsgAskDelete))
        return;
    if (const QString msg = remove(); !msg.isEmpty())
        Messages::info(this, msg);
    browse();
}
