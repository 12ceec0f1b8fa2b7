#include "ViewerFonts.h"

#include <QStringList>

QFont viewerFont(double pointSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Open Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
