#pragma once
// The multi-line text area of the programs (meansim's notes, commutesim's
// log): a plain-text edit that takes a paste, a middle-click paste or a drop
// only when the data holds something. Qt's own text edit ends the program on
// data without a single format, which is what the clipboard of a fresh X
// session hands over when nothing was copied yet.
#include <QPlainTextEdit>

class QMimeData;

namespace toolkit {

class TextArea : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TextArea(QWidget* parent = nullptr);

  // Whether `source` holds data a text area can be given at all: not null and
  // with at least one format.
  static bool holdsData(const QMimeData* source);

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace toolkit
