#pragma once
#include <QString>

namespace toolkit {

// A file name written the Windows way, as the programs hold it, turned into
// the local path: on Linux a drive letter "e:" stands for /mnt/e (where such
// drives are mounted) and "\" for "/". Other names are returned unchanged.
QString localPath(const QString& windowsName);

}  // namespace toolkit
