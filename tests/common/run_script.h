#pragma once
// Acts during a run as a user would: each step of the script runs at a
// separate entry of the event loop into the run (a pause of the run), with
// no dialog open. With no pauses the first entry is the run's first step, so
// a script that begins by pausing the run holds it at its first step, and
// from there on every step of the script meets the run where it left it.
#include <QApplication>
#include <QTimer>
#include <deque>
#include <functional>

#include "toolkit/desktop/pacing.h"

class RunScript : public QObject {
 public:
  RunScript() {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] {
      if (steps_.empty() || !toolkit::runInProgress() || QApplication::activeModalWidget())
        return;
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step();
    });
    timer_.start();
  }
  RunScript& then(std::function<void()> step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  std::size_t pending() const { return steps_.size(); }

 private:
  QTimer timer_;
  std::deque<std::function<void()>> steps_;
};
