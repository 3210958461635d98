#pragma once
// Typing into a window as a user does, for the window tests.
#include <QString>

class QLineEdit;

// Focuses the field, empties it, types the text key by key (ASCII only, see
// PLATFORM_NOTES for Hangul) and presses Enter.
void typeAndEnter(QLineEdit* field, const QString& text);
