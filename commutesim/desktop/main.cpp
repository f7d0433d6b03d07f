/*
 * Starts the program: it reads the command line, then either runs a batch that writes to standard
 * output, or opens the window with the language and seed given.
 */
#include "commutesim/core/batch.h"
#include "commutesim/desktop/main_window.h"
#include "toolkit/desktop/application.h"
#include "toolkit/core/command_line.h"
#include "toolkit/desktop/language.h"

int main(int argc, char** argv) {
  // The command line is read before anything needs a display: --batch runs without one.
  toolkit::CommandLine commandLine("commutesim", commutesim::commandLineDescription);
  commutesim::addBatchOptions(commandLine);
  // A status from reading the command line ends the program with that status before any window
  // exists.
  if (const auto status = commandLine.read(argc, argv)) return *status;
  if (commandLine.options().batch)
    return commutesim::runBatch(commandLine, toolkit::standardOutput());

  // Any language other than "ja" selects English, and it is set before the application and the
  // window are built.
  if (const auto& l = commandLine.options().language)
    toolkit::setInterfaceLanguage(*l == "ja" ? toolkit::Language::Japanese
                                             : toolkit::Language::English);
  toolkit::Application app(argc, argv, QStringLiteral("commutesim"));
  commutesim::MainWindow form;
  if (const auto seed = commandLine.options().seed)
    form.session().setSeeds(toolkit::RunSeeds(*seed));
  form.show();
  return app.exec();
}
