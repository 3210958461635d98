#pragma once
// The small parts the year-grid windows share (targets, cost inputs, spec
// year): a named button, the year spin, a guarded click, the Enter test.
#include "widgets/Kit.h"

#include <QDate>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QSpinBox>
#include <functional>

namespace YearWindowParts {

inline QPushButton* button(QWidget* parent, QLayout* into, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    into->addWidget(b);
    return b;
}

// `yunl`, set to the current year.
inline QSpinBox* yearSpin(QWidget* parent)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QStringLiteral("yunl"));
    s->setRange(1990, 2099);
    s->setValue(QDate::currentDate().year());
    return s;
}

// A click that commits typed Hangul first and shows a database error.
inline void onClick(QPushButton* b, QWidget* w, std::function<void()> fn)
{
    QObject::connect(b, &QPushButton::clicked, w, [w, fn] {
        Kit::commitInput();
        Kit::guarded(w, fn);
    });
}

inline bool isEnter(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace YearWindowParts
