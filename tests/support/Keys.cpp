/*
 * Replaces a line edit's text by real key presses and confirms with Enter.
 */
#include "support/Keys.h"

#include <QLineEdit>
#include <QTest>

void typeAndEnter(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}
