#pragma once
// The sound file that the window prepares when it is created. Nothing plays
// it: preparing it checks that it is there and is a WAVE file of plain PCM
// samples that a wave device could play.
#include <QCoreApplication>
#include <QString>

namespace battlesim {

// The texts of the multimedia system for the failures the check reports.
namespace soundTexts {
// In English they name the file (%1); the multimedia system's Japanese texts do not.
inline QString fileNotFound() {
  return QCoreApplication::translate(
      "battlesim", "指定されたファイルが見つかりません。パスとファイル名が正しいか確認してください。");
}
inline QString cannotPlay() {
  return QCoreApplication::translate(
      "battlesim",
      "指定されたファイルは再生できません。ファイルが壊れているか、正しい形式ではありません。");
}
// A text with the file's name put in, where it has a place for it.
inline QString naming(const QString& text, const QString& file) {
  return text.contains(QLatin1String("%1")) ? text.arg(file) : text;
}
}  // namespace soundTexts

// The program's data folder: share/battlesim of an installed program, or
// the folder of the binary in a build.
QString dataFolder();

// The data folder of a binary that lies in binaryFolder: the installed data
// folder where it sits at its place relative to the binary, else the binary's
// own folder.
QString dataFolderOf(const QString& binaryFolder);

// The data folder followed by "/media/bang1.WAV".
QString soundFilePath();

// Throws toolkit::Error with the multimedia system's text when the file is
// missing, cannot be read, or is not a playable PCM WAVE file.
void checkSoundFile(const QString& path);

}  // namespace battlesim
