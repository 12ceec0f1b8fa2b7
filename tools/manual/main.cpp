// Turns the Markdown manual into the PDF that the tray menu's Help opens.
//
//   velk-manual <manual.md> <installation folder> <output.pdf> <art folder> [<language>]
//
// Pictures in the Markdown are named by file name alone and taken from the installation
// folder's images, so the manual shows the very pictures that the build has just drawn. The
// name "viewer:<picture>" stands for the exercise viewer showing the exercise with that
// picture, put together from the same pictures and data files the program uses.
// With a language, the manual is that language's: its pictures come from images/<language>/
// where drawn there, the viewer's words from the art folder's pictures/<language>/words.txt and
// its exercise text from data/<language>/exercise.xml, each English where the language has none.

#include "HouseStyle.h"
#include "PictureWords.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QXmlStreamReader>

#include <cstdio>
#include <exception>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

// Where the manual's pictures and texts come from: the installation, in one language.
struct Sources {
    QDir installation;
    QString language; // empty for English
    velk::art::PictureWords words;

    // The file at `relative` (such as "images/next.gif") in the language's folder beside it
    // when there is one, else the English file.
    QString localized(const QString& relative) const
    {
        if (!language.isEmpty()) {
            const qsizetype slash = relative.lastIndexOf(u'/');
            const QString translated =
                relative.left(slash + 1) + language + u'/' + relative.mid(slash + 1);
            if (QFileInfo::exists(installation.filePath(translated)))
                return installation.filePath(translated);
        }
        return installation.filePath(relative);
    }
};

// The instructions of the exercises in `path`, by their number; empty when it cannot be read.
std::map<QString, QString> instructionsByNumber(const QString& path)
{
    std::map<QString, QString> texts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    QString number;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("Num"))
            number = xml.readElementText().trimmed();
        else if (xml.name() == QLatin1String("Instructions"))
            texts.emplace(number, xml.readElementText().trimmed());
    }
    return texts;
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

// Headings in the brand colour and house face, with air above them; body text as Markdown gave it.
void styleHeadings(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0)
            continue;
        QTextCursor cursor(block);
        QTextBlockFormat spacing = block.blockFormat();
        spacing.setTopMargin(level == 1 ? 0 : 14);
        spacing.setBottomMargin(6);
        cursor.setBlockFormat(spacing);
        cursor.select(QTextCursor::BlockUnderCursor);
        QTextCharFormat look;
        look.setForeground(level == 1 ? velk::art::colour::night : velk::art::colour::teal);
        look.setFontFamilies({velk::art::houseFamily()});
        look.setFontWeight(QFont::Bold);
        look.setFontPointSize(level == 1 ? 24 : level == 2 ? 15 : 12);
        cursor.mergeCharFormat(look);
    }
}

// Loads every picture the text names from the pictures folder, at a width that reads well on
// paper. A missing picture stops the build rather than leaving a hole in the manual.
// The exercise viewer as the program lays it out, in browse mode.
QImage composeViewer(const Sources& sources, const QString& pictureName)
{
    const QDir& installation = sources.installation;
    QFile data(installation.filePath(QStringLiteral("data/exercise.xml")));
    if (!data.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + data.fileName().toStdString());
    struct Shown {
        QString title;
        QString instructions;
        QString number;
        int position = 0;
    } shown;
    int count = 0;
    QString instructions;
    QString title;
    QString number;
    QXmlStreamReader xml(&data);
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("Exercise")) {
            ++count;
            instructions.clear();
            title.clear();
            number.clear();
        } else if (xml.name() == QLatin1String("Num")) {
            number = xml.readElementText().trimmed();
        } else if (xml.name() == QLatin1String("Instructions")) {
            instructions = xml.readElementText();
        } else if (xml.name() == QLatin1String("Name")) {
            title = xml.readElementText();
        } else if (xml.name() == QLatin1String("Image") &&
                   xml.readElementText() == pictureName + QStringLiteral(".gif")) {
            shown = {title, instructions, number, count};
        }
    }
    if (shown.position == 0)
        throw std::runtime_error("no exercise shows " + pictureName.toStdString());
    if (!sources.language.isEmpty()) {
        const auto translated = instructionsByNumber(installation.filePath(
            QStringLiteral("data/") + sources.language + QStringLiteral("/exercise.xml")));
        const auto it = translated.find(shown.number);
        if (it != translated.end() && !it->second.isEmpty())
            shown.instructions = it->second;
    }

    auto picture = [&sources](const QString& file) {
        const QImage image(sources.localized(QStringLiteral("images/") + file));
        if (image.isNull())
            throw std::runtime_error("cannot load the picture " + file.toStdString());
        return image;
    };
    QImage screen =
        picture(QStringLiteral("exercise_background.gif")).convertToFormat(QImage::Format_RGB32);
    QPainter p(&screen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QPoint(0, 18), picture(shown.title));
    p.drawImage(QRect(277, 85, 237, 358), picture(pictureName + QStringLiteral(".gif")));
    p.drawImage(QPoint(10, 376), picture(QStringLiteral("previous_grey.gif")));
    p.drawImage(QPoint(142, 376), picture(QStringLiteral("next.gif")));
    p.drawImage(QPoint(10, 419), picture(QStringLiteral("close.gif")));
    p.drawImage(QPoint(275, 447), picture(QStringLiteral("note.gif")));
    p.setPen(velk::art::colour::ink);
    p.setFont(velk::art::houseFont(11, QFont::Bold));
    p.drawText(
        QRect(8, 3, 177, 17), Qt::AlignLeft | Qt::AlignVCenter,
        sources.words.text(QStringLiteral("viewer-position")).arg(shown.position).arg(count));
    // The viewer steps a long text's size down until it fits its box; so does its picture.
    const QRect textBox(16, 88, 241, 273);
    p.setFont(velk::art::fittedFont(velk::art::houseFont(17), shown.instructions, textBox.size(),
                                    Qt::TextWordWrap, 12));
    p.drawText(textBox, Qt::TextWordWrap, shown.instructions);
    const QRect areaLabel(142, 408, 125, 17);
    const QString area = sources.words.text(QStringLiteral("body-area"));
    p.setFont(velk::art::fittedFont(velk::art::houseFont(11), area, areaLabel.size(),
                                    Qt::AlignLeft | Qt::AlignVCenter, 8));
    p.drawText(areaLabel, Qt::AlignLeft | Qt::AlignVCenter, area);
    p.setFont(velk::art::houseFont(11));
    // The drop-down list, drawn plainly; the platform draws the real one.
    const QRect box(142, 425, 125, 21);
    p.setPen(velk::art::colour::inkSoft);
    p.setBrush(velk::art::colour::surface);
    p.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(velk::art::colour::ink);
    p.drawText(box.adjusted(6, 0, -20, 0), Qt::AlignLeft | Qt::AlignVCenter,
               sources.words.text(QStringLiteral("all")));
    p.setBrush(velk::art::colour::ink);
    const QPointF arrow(box.right() - 10, box.center().y() + 2);
    p.drawPolygon(
        QPolygonF{{arrow + QPointF(-4, -3), arrow + QPointF(4, -3), arrow + QPointF(0, 2)}});
    p.end();
    return screen;
}

void loadPictures(QTextDocument& document, const Sources& sources, double pixelsPerPoint)
{
    struct Placement {
        int position;
        int length;
        QTextImageFormat format;
    };
    std::vector<Placement> placements;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                placements.push_back({fragment.position(), fragment.length(),
                                      fragment.charFormat().toImageFormat()});
        }
    }
    for (Placement& placement : placements) {
        const QString name = placement.format.name();
        const QString viewer = QStringLiteral("viewer:");
        const QImage image = name.startsWith(viewer)
                                 ? composeViewer(sources, name.mid(viewer.size()))
                                 : QImage(sources.localized(QStringLiteral("images/") + name));
        if (image.isNull())
            throw std::runtime_error("cannot load the picture " + name.toStdString());
        document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        // Window-sized pictures get more of the page than the tall exercise pictures. Image
        // sizes count in screen pixels, which the layout scales up to the writer's dots.
        const double share = image.width() > 300 ? 0.62 : 0.3;
        const double width = document.pageSize().width() * share / pixelsPerPoint;
        placement.format.setWidth(width);
        placement.format.setHeight(width * image.height() / image.width());
        QTextCursor cursor(&document);
        cursor.setPosition(placement.position);
        cursor.setPosition(placement.position + placement.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(placement.format);
        QTextBlockFormat centred = cursor.blockFormat();
        centred.setAlignment(Qt::AlignHCenter);
        centred.setTopMargin(8);
        centred.setBottomMargin(8);
        cursor.setBlockFormat(centred);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5 && args.size() != 6) {
        std::fprintf(stderr, "usage: velk-manual <manual.md> <installation folder> <output.pdf> "
                             "<art folder> [<language>]\n");
        return 2;
    }
    try {
        velk::art::loadHouseFont(velk::art::defaultFontDir());
        const QString language = args.value(5);
        const Sources sources{QDir(args[2]), language,
                              velk::art::PictureWords::read(args[4], language)};
        const QString markdown = readText(args[1]);
        QDir().mkpath(QFileInfo(args[3]).absolutePath());
        QPdfWriter writer(args[3]);
        // The document's title is the manual's first heading, in its language.
        writer.setTitle(markdown.section(u'\n', 0, 0).remove(u'#').trimmed());
        writer.setCreator(QStringLiteral("VELK"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));

        // Laid out on the writer itself, so point sizes and the page width are those of paper.
        QTextDocument document;
        document.documentLayout()->setPaintDevice(&writer);
        document.setPageSize(writer.pageLayout().paintRectPixels(writer.resolution()).size());
        QFont body(velk::art::houseFamily());
        body.setPointSizeF(10.5);
        document.setDefaultFont(body);
        document.setMarkdown(markdown);
        styleHeadings(document);
        loadPictures(document, sources, writer.resolution() / 96.0);
        document.print(&writer);
        if (!QFile::exists(args[3]) || QFile(args[3]).size() == 0)
            throw std::runtime_error("could not write " + args[3].toStdString());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velk-manual: %s\n", error.what());
        return 1;
    }
    return 0;
}
