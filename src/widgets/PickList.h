#pragma once
// The pick list of the code lookup: a small window with one grid of
// candidates. One window serves the whole run; each lookup sets its
// caption, place, size, columns and rows.
#include "data/CodeLookup.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <optional>

class DataGrid;

class TP_Formf : public QDialog {
    Q_OBJECT
public:
    // The one pick list of the run, created on first use.
    static TP_Formf& instance();

    // Shows the candidates of `lookup` at (left, top) with the given size and
    // waits. Enter or a click on a cell picks the row into the lookup slots
    // and closes; Esc closes and leaves every slot as it was. A title click
    // re-reads the list in that column's order where the kind allows it.
    // True when a row was picked.
    //
    // Typing in the list looks for the typed key at the start of the first
    // column (the caption shows it); while no row starts with it no row is
    // marked and Enter picks nothing. A code that found nothing opens the
    // list with that code as the typed key, so an unknown code never turns
    // into the first row of the list. Arrow keys and a click mark rows again.
    bool choose(const CodeLookup& lookup, int top, int left, int width, int height);

    DataGrid* grid() const { return Grd_pan; }
    // The key typed into the list, and whether Enter would pick a row now.
    const QString& typedKey() const { return typed_; }
    bool marked() const { return marked_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TP_Formf();
    void pick(int row);
    void showRows();
    void seek(bool prefix);
    int widthFor(int width);

    DataGrid* Grd_pan;
    std::optional<CodeLookup> lookup_;
    QString caption_;
    QString typed_;
    bool marked_ = true;
};

// The usual call of a window: searches `kind` for the slots already set
// (LookupKey, LookupAux1, …) and opens the pick list when the key does not
// find exactly one row. True when the slots now hold a row (found at once or
// picked); false after Esc or a database error (shown to the user).
bool RunCodeLookup(int kind, int top = 146, int left = 500, int width = 254, int height = 356);

// A code field with its name beside it: looks up the typed text (for the
// site kinds among the sites of `customer`) and fills both from the row
// found or picked; after Esc both are emptied, so no code of a mistyped text
// stays behind.
bool LookupInto(QLineEdit* code, QLabel* name, int kind, const QString& customer = QString());
