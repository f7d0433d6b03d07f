#pragma once
// "Run with seed...": runs the window's current settings on a seed the user
// types (a teacher's seed, say, or one from a CSV's seed column), without a
// terminal. That run becomes the last run, which Repeat run and Copy run seed
// then use. The seed is asked in a small box; a text that is no seed (not a
// whole number, or above the largest seed) is refused with a message that says
// what a seed is, and the box comes back with the text as typed.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace toolkit {

class RunWithSeed : public QObject {
  Q_OBJECT
 public:
  // `lastSeed` is offered in the box (none before the first run); `run` runs
  // the current settings on the seed given.
  RunWithSeed(QWidget* window, std::function<std::optional<std::uint64_t>()> lastSeed,
              std::function<void(std::uint64_t)> run);

  QAction* action;

  // Puts the action into `menu` right after `after` (Repeat run). It is
  // greyed out while a run lasts.
  void addTo(QMenu* menu, QAction* after);

  // Asks for a seed until one is given; none when the user cancels.
  std::optional<std::uint64_t> askSeed();

  // The box's prompt, and the message for a text that is no seed.
  static QString prompt();
  static QString refusal(const QString& text);

 private:
  QWidget* window_;
  std::function<std::optional<std::uint64_t>()> lastSeed_;
  std::function<void(std::uint64_t)> run_;
};

}  // namespace toolkit
