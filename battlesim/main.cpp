/*
 * Starts the program. The command line is read first, and a batch run returns before any
 * application or window exists; otherwise the language is set, then the application and window are
 * made, and a given seed becomes the window's run seeds.
 */
#include "battlesim/batch.h"
#include "battlesim/main_window.h"
#include "toolkit/application.h"
#include "toolkit/command_line.h"
#include "toolkit/language.h"

int main(int argc, char** argv) {
  // The command line is read before anything needs a display: --batch runs without one.
  toolkit::CommandLine commandLine("battlesim", battlesim::commandLineDescription);
  battlesim::addBatchOptions(commandLine);
  if (const auto status = commandLine.read(argc, argv)) return *status;
  if (commandLine.options().batch)
    return battlesim::runBatch(commandLine, toolkit::standardOutput());

  // Any language other than "ja" selects English.
  if (const auto& l = commandLine.options().language)
    toolkit::setInterfaceLanguage(*l == "ja" ? toolkit::Language::Japanese
                                             : toolkit::Language::English);
  toolkit::Application app(argc, argv, QStringLiteral("battlesim"));
  battlesim::MainWindow form;
  if (const auto seed = commandLine.options().seed) form.setRunSeeds(toolkit::RunSeeds(*seed));
  form.show();  // maximised
  return app.exec();
}
