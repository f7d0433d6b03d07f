#pragma once
#include <QPoint>
#include <QString>

class QWidget;

namespace toolkit {

// A modal box with a prompt above a one-line edit of at most 255 characters
// that starts with `defaultText`, fully selected; OK (the default button)
// returns the edited text, Cancel or closing the box returns `defaultText`.
QString inputBox(const QString& caption, const QString& prompt, const QString& defaultText,
                 QWidget* parent = nullptr);

// A modal question with Yes (the default button) and No, its top-left corner
// at `screenPos`. Returns true for Yes.
bool askYesNoAt(const QString& text, QPoint screenPos, QWidget* parent = nullptr);

// A modal question with Yes, No and Cancel; Escape or the close box answer
// Cancel. Returns QMessageBox::Yes, No or Cancel.
int askYesNoCancel(const QString& text, QWidget* parent = nullptr);

// A modal question with Yes and No (the default button); true for Yes.
bool askYesOrNo(const QString& text, QWidget* parent = nullptr);

// A modal warning with OK.
void showWarning(const QString& text, QWidget* parent = nullptr);

// The system's message beep (the information sound).
void messageBeep();

}  // namespace toolkit
