// The smallest Qt tray program: an icon and nothing else. Its time from start to its icon in
// the tray is the baseline VELK's own is measured against under Wine (tests/platform/windows).
#include <QApplication>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QPixmap picture(16, 16);
    picture.fill(Qt::darkGreen);
    QSystemTrayIcon icon{QIcon(picture)};
    icon.setToolTip(QStringLiteral("bare tray"));
    icon.show();
    return app.exec();
}
