#include "ScreenPictures.h"

#include "base/Paths.h"

#include <QtDebug>

QPixmap LoadPicture(const QString& baseDir, const QString& fileName)
{
    const QString path = resolvePath(baseDir, QStringLiteral("images\\") + fileName);
    QPixmap picture;
    if (fileName.isEmpty() || !picture.load(path)) {
        qWarning().noquote() << "VELK: the picture" << path
                             << "is missing or unreadable; an empty picture is shown.";
        return QPixmap();
    }
    return picture;
}
