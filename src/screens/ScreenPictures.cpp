/*
 * Loads screen pictures from the images folder, giving an empty pixmap on failure, and paints
 * window backgrounds from them.
 */
#include "ScreenPictures.h"

#include "base/Paths.h"

#include <QPainter>
#include <QWidget>
#include <QtDebug>

QPixmap LoadPicture(const QString& baseDir, const QString& fileName)
{
    const QString path = resolvePath(baseDir, QStringLiteral("images\\") + fileName);
    QPixmap picture;
    // An empty file name counts as missing, without any load attempt.
    if (fileName.isEmpty() || !picture.load(path)) {
        qWarning().noquote() << "VELK: the picture" << path
                             << "is missing or unreadable; an empty picture is shown.";
        return QPixmap();
    }
    return picture;
}

void paintBackground(QWidget& window, const QPixmap& background)
{
    QPainter painter(&window);
    if (background.isNull())
        painter.fillRect(window.rect(), window.palette().window());
    else
        painter.drawPixmap(0, 0, background);
}
