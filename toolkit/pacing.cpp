#include "pacing.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <thread>

#include "errors.h"

namespace toolkit {

namespace {
QWidget* runWindow = nullptr;
int runDepth = 0;
bool endRequested = false;
double scale = 1.0;
}  // namespace

RunScope::RunScope(QWidget* window) : previous_(runWindow) {
  runWindow = window;
  ++runDepth;
}

RunScope::~RunScope() {
  runWindow = previous_;
  --runDepth;
}

bool runInProgress() { return runDepth > 0; }
QWidget* activeRunWindow() { return runWindow; }
void requestEndOfProgram() { endRequested = true; }
bool endOfProgramRequested() { return endRequested; }

void setPauseScale(double s) { scale = s < 0 ? 0 : s; }
double pauseScale() { return scale; }

void pause(std::chrono::microseconds duration) {
  using clock = std::chrono::steady_clock;
  const auto deadline =
      clock::now() + std::chrono::duration_cast<clock::duration>(duration * scale);
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (endRequested) throw ProgramClosing{};
    const auto left = deadline - clock::now();
    if (left <= clock::duration::zero()) return;
    std::this_thread::sleep_for(std::min<clock::duration>(left, std::chrono::milliseconds(5)));
  }
}

}  // namespace toolkit
