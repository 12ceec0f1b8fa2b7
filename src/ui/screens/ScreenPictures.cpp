/*
 * Loads the program's pictures from the images folder, taking a language variant through
 * localizedPath and, on screens whose ratio is above 1, the "@2x" file beside the picture,
 * resampled to the exact ratio. Every shorter LoadPicture overload ends in the four-argument one,
 * filling in no language or the application's ratio. paintBackground draws a loaded picture, or
 * the palette colour in its place.
 */
#include "ScreenPictures.h"

#include "core/base/Paths.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <QtDebug>

namespace {

// The only high-density variant drawn: twice the resolution. It serves every ratio above 1,
// drawn down at 1.25 or 1.5 and up only beyond 2.
constexpr int highDensityScale = 2;

QString highDensityName(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? path : path.chopped(suffix.size() + 1);
    const QString scaled = base + QStringLiteral("@%1x").arg(highDensityScale);
    return suffix.isEmpty() ? scaled : scaled + QLatin1Char('.') + suffix;
}

// A 2x picture resampled once, smoothly, to a ratio in between (1.25, 1.5) or beyond, so that
// every label and button draws it pixel for pixel; painting would scale it without smoothing.
QPixmap fitRatio(const QPixmap& picture, qreal devicePixelRatio)
{
    // At a ratio of exactly 2 the 2x picture is returned as read, with no resampling.
    if (qFuzzyCompare(devicePixelRatio, picture.devicePixelRatio()))
        return picture;
    // The logical size is the 2x pixels halved: a 246x54 file is 123x27, which at 1.5 gives
    // 184.5x40.5, rounded to 185x41 pixels.
    const QSizeF logical = picture.deviceIndependentSize();
    const QSize pixels(qRound(logical.width() * devicePixelRatio),
                       qRound(logical.height() * devicePixelRatio));
    QPixmap fitted = QPixmap::fromImage(
        picture.toImage().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    fitted.setDevicePixelRatio(devicePixelRatio);
    return fitted;
}

} // namespace

QString pictureFileForRatio(const QString& path, qreal devicePixelRatio)
{
    // A ratio of 1 or less, or an empty path, never looks for a "@2x" file on disk.
    if (devicePixelRatio <= 1.0 || path.isEmpty())
        return path;
    const QString scaled = highDensityName(path);
    return QFileInfo(scaled).isFile() ? scaled : path;
}

qreal screensDevicePixelRatio()
{
    return qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
}

QPixmap LoadPicture(const QString& baseDir, const QString& fileName)
{
    return LoadPicture(baseDir, fileName, screensDevicePixelRatio());
}

QPixmap LoadPicture(const QString& baseDir, const QString& fileName, qreal devicePixelRatio)
{
    return LoadPicture(baseDir, fileName, QString(), devicePixelRatio);
}

QPixmap LoadPicture(const QString& baseDir, const QString& fileName, const QString& language)
{
    return LoadPicture(baseDir, fileName, language, screensDevicePixelRatio());
}

QPixmap LoadPicture(const QString& baseDir, const QString& fileName, const QString& language,
                    qreal devicePixelRatio)
{
    // An empty fileName resolves to the images folder itself; loading is skipped below, and it
    // warns and returns an empty pixmap.
    const QString path =
        fileName.isEmpty()
            ? resolvePath(baseDir, QStringLiteral("images\\"))
            : localizedPath(baseDir, QStringLiteral("images\\") + fileName, language);
    const QString file = fileName.isEmpty() ? path : pictureFileForRatio(path, devicePixelRatio);
    QPixmap picture;
    if (fileName.isEmpty() || !picture.load(file)) {
        qWarning().noquote() << "VELK: the picture" << path
                             << "is missing or unreadable; an empty picture is shown.";
        return QPixmap();
    }
    // The 1x file was read, so its ratio is left as loaded and it is not resampled.
    if (file == path)
        return picture;
    // Marking the 2x file as ratio 2 halves its logical size before fitRatio brings it to the
    // screen's ratio.
    picture.setDevicePixelRatio(highDensityScale);
    return fitRatio(picture, devicePixelRatio);
}

void paintBackground(QWidget& window, const QPixmap& background)
{
    QPainter painter(&window);
    if (background.isNull())
        painter.fillRect(window.rect(), window.palette().window());
    else
        painter.drawPixmap(0, 0, background);
}
