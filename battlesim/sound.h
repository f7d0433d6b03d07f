#pragma once
// The sound file that the window prepares when it is created. Nothing plays
// it: preparing it checks that it is there and is a WAVE file of plain PCM
// samples that a wave device could play.
#include <QString>

namespace battlesim {

// The texts of the multimedia system for the failures the check reports.
namespace soundTexts {
inline const QString fileNotFound =
    QStringLiteral("指定されたファイルが見つかりません。パスとファイル名が正しいか確認してください。");
inline const QString cannotPlay = QStringLiteral(
    "指定されたファイルは再生できません。ファイルが壊れているか、正しい形式ではありません。");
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
