#pragma once
// Repeating a run and taking it away: the actions "Repeat run (seed ...)",
// "Copy run seed", "Save picture...", "Copy picture", a picture of each chart
// alone, and "Save data...". A window gives what they act on; the actions
// belong to the window, so that their shortcuts work with no menu open.
#include <QImage>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace toolkit {

class RunExport : public QObject {
  Q_OBJECT
 public:
  struct Picture {
    QString menuText;  // "Save &population chart..."
    QString fileName;  // suggested, "population.png"
    std::function<QImage()> take;
  };
  struct Sources {
    std::function<std::optional<std::uint64_t>()> lastSeed;  // none before the first run
    std::function<void()> repeat;                            // runs the last run again
    std::function<QImage()> windowPicture;                   // the window's content
    std::vector<Picture> charts;                             // each chart alone
    std::function<QString()> dataCsv;                        // the last run's data
    QString program;                                         // names suggested files
  };

  RunExport(QWidget* window, Sources sources);

  QAction* repeatAction;
  QAction* copySeedAction;
  QAction* savePictureAction;
  QAction* copyPictureAction;
  std::vector<QAction*> chartActions;
  QAction* saveDataAction;

  // Repeat and Copy run seed.
  void addRunItemsTo(QMenu* menu);
  // The pictures and the data.
  void addExportItemsTo(QMenu* menu);

  // The texts and states that depend on the last run (also done after every
  // run and whenever a menu holding the items opens).
  void refresh();

  // The file a save goes to: asks with a file dialog unless a test or a
  // caller replaces it; an empty name cancels. A name without an extension
  // takes the filter's.
  std::function<QString(const QString& caption, const QString& filter, const QString& suggested)>
      chooseSaveFile;

  // Whether there is data to save; unset, whenever there is a last run (a
  // window whose picture no longer shows its last run may say it has none).
  std::function<bool()> hasData;

  static QString repeatText(std::optional<std::uint64_t> seed);

 private:
  bool dataToSave() const;
  void savePicture(const QString& caption, const QString& suggested, const QImage& picture);

  QWidget* window_;
  Sources sources_;
};

}  // namespace toolkit
