/*
 * Exercises GetData, which loads exercise, reminder, workstation and animation lists and reads and
 * writes options, all from XML files under an installation's data folder and, when given, a
 * person's own options file. Each test builds a throwaway installation with Folder, writes the XML
 * it needs, and hands GetData that folder and a RecordingMessageBox, whose recorded texts and
 * captions count the message boxes GetData shows. Failures arrive as RuntimeError carrying a
 * number, a place naming the file and element, and a detail. After a call, the tests compare the
 * files on disk byte for byte and check that isBusy() has gone back to false. Most slots are
 * data-driven, each _data slot adding rows that its partner fetches.
 */
#include "Fakes.h"

#include "core/base/RuntimeError.h"
#include "core/content/GetData.h"
#include "core/content/XmlFile.h"
#include "core/content/XmlTree.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

class tst_GetData : public QObject {
    Q_OBJECT

private slots:
    void categories();
    void loaders_data();
    void loaders();
    void getOption_data();
    void getOption();
    void setOption_data();
    void setOption();
    void setOptionWritesTheOwnValue_data();
    void setOptionWritesTheOwnValue();
    void setOptionKeepsLayout();
    void setOptionDeclaration_data();
    void setOptionDeclaration();
    void setOptionOnFullDisk();
    void setOptionInReadOnlyFolder();
    void setOptionSurvivesKill_data();
    void setOptionSurvivesKill();
    void userOptions_data();
    void userOptions();
    void saveUserOptions_data();
    void saveUserOptions();
    void notRegularFiles_data();
    void notRegularFiles();
    void saveStaysSmall_data();
    void saveStaysSmall();
    void busyWhileBoxIsOpen_data();
    void busyWhileBoxIsOpen();
};

namespace {

// An installation folder in a temporary directory; a null content means "no file".
class Folder {
public:
    // GetData is handed base(), yet its files are expected under base()/data, so the constructor
    // makes that folder and every path() points inside it.
    Folder() { QDir(m_dir.path()).mkpath(QStringLiteral("data")); }
    QString base() const { return m_dir.path(); }
    QString path(const QString& file) const
    {
        return m_dir.filePath(QStringLiteral("data/") + file);
    }
    // A null array writes nothing, so a row's QByteArray() means the file is absent, while
    // QByteArray("") makes an empty file; GetData treats these two cases differently.
    void write(const QString& file, const QByteArray& content) const
    {
        if (content.isNull())
            return;
        QFile f(path(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // A missing or unopenable file reads as an empty array, which QByteArray's comparison treats
    // as equal to a null one.
    QByteArray read(const QString& file) const
    {
        QFile f(path(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

// Builds one Exercise element with its children in the order Num, Name, Instructions, Category,
// Image; a null pointer leaves that child out, which is how rows make a value missing. For
// example, exercise("1", "t", "2", nullptr) gives Num 1, Name t, Instructions "Do it", Category 2
// and no Image.
QByteArray exercise(const char* num, const char* name, const char* category, const char* image,
                    const char* instructions = "Do it")
{
    QByteArray item = "<Exercise>";
    const auto value = [&](const char* tag, const char* text) {
        if (text)
            item += QByteArray("<") + tag + ">" + text + "</" + tag + ">";
    };
    value("Num", num);
    value("Name", name);
    value("Instructions", instructions);
    value("Category", category);
    value("Image", image);
    return item + "</Exercise>";
}

// Wraps the items in a Content root after a UTF-8 declaration, so no item is ever the root element
// itself.
QByteArray document(const QByteArray& items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Content>\n" + items + "\n</Content>\n";
}

// A file of nested entities whose full expansion would take gigabytes.
QByteArray nestedEntities()
{
    // e0 holds 250,000 characters, and each later entity is ten references to the one before it,
    // so e9 stands for 10^9 copies of e0, 2.5·10^14 characters, while the file itself stays near
    // 250 KB.
    QByteArray dtd = "<!DOCTYPE Content [\n<!ENTITY e0 \"" + QByteArray(250000, 'x') + "\">\n";
    for (int i = 1; i < 10; ++i)
        dtd += QByteArray("<!ENTITY e%1 \"").replace("%1", QByteArray::number(i)) +
               QByteArray("&e%1;").replace("%1", QByteArray::number(i - 1)).repeated(10) + "\">\n";
    return "<?xml version=\"1.0\"?>\n" + dtd +
           "]>\n<Content><Reminder><Num>1</Num><Name>n</Name>"
           "<Message>&e9;</Message></Reminder></Content>\n";
}

// Encodes the text as UTF-16 little-endian with a byte-order mark in front, so the reader has only
// that mark to tell the encoding by.
QByteArray utf16WithBom(const char* utf8)
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder(QString::fromUtf8(utf8));
}

// Turns each loaded record into one "|"-joined line, so rows can compare whole lists. Any kind
// other than exercise, reminder or workstation reads animations. The single arg(ID) fills %1, and
// the multi-argument arg then fills the rest in order, so an exercise reads
// ID|Name|Instructions|Category|Image.
QStringList summary(GetData& store, const QString& kind)
{
    QStringList out;
    if (kind == QLatin1String("exercise")) {
        for (const auto& r : store.LoadExercises())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(r->ID())
                       .arg(r->Name(), r->Instructions(), r->Category(), r->Image());
    } else if (kind == QLatin1String("reminder")) {
        for (const auto& r : store.LoadReminders())
            out << QStringLiteral("%1|%2|%3").arg(r->ID()).arg(r->Name(), r->Message());
    } else if (kind == QLatin1String("workstation")) {
        for (const auto& r : store.LoadSetupSteps())
            out << QStringLiteral("%1|%2|%3").arg(r->Name(), r->Description(), r->Image());
    } else {
        for (const auto& r : store.LoadAnimations())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(r->ID())
                       .arg(r->StartAni(), r->EndAni(), r->IdleAni1(), r->IdleAni2());
    }
    return out;
}

// A well-formed installation options file in which TimeInterval reads 30 and RandLocation reads
// False.
const QByteArray kOptions = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<Options>\n"
                            "  <Option>\n"
                            "    <OptionName>TimeInterval</OptionName>\n"
                            "    <OptionValue>30</OptionValue>\n"
                            "  </Option>\n"
                            "  <Option>\n"
                            "    <OptionName>RandLocation</OptionName>\n"
                            "    <OptionValue>False</OptionValue>\n"
                            "  </Option>\n"
                            "</Options>\n";

// Names handed to itemsNamed, so that values[0] of each item is its OptionName and values[1] its
// OptionValue.
constexpr std::array<const char*, 2> kOptionValues{"OptionName", "OptionValue"};

// Unlike document(), this declaration names no encoding and puts no white space around the items.
QByteArray options(const QByteArray& items)
{
    return "<?xml version=\"1.0\"?>\n<Options>" + items + "</Options>\n";
}

QByteArray option(const char* name, const char* value)
{
    return QByteArray("<Option><OptionName>") + name + "</OptionName><OptionValue>" + value +
           "</OptionValue></Option>";
}

} // namespace

// Category numbers in exercise files index this list. Index 0 is the empty string, and UBound() 3
// makes four entries, so Category 3 reads Lower Back & Legs and 4 falls outside.
void tst_GetData::categories()
{
    const CategoryList categories = GetData::GetCategories();
    QCOMPARE(categories.UBound(), 3);
    QCOMPARE(categories[0], QString());
    QCOMPARE(categories[1], QStringLiteral("Neck"));
    QCOMPARE(categories[2], QStringLiteral("Upper Back & Arms"));
    QCOMPARE(categories[3], QStringLiteral("Lower Back & Legs"));
}

void tst_GetData::loaders_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("where");

    // A row that loads: error 0 and an empty place mean no RuntimeError is expected, and boxes
    // counts the message boxes, none unless given.
    const auto ok = [](const char* name, const char* kind, const QByteArray& content,
                       const QStringList& records, int boxes = 0) {
        QTest::newRow(name) << QString::fromLatin1(kind) << content << records << boxes << 0
                            << QString();
    };
    // A row that throws: no records are compared, and where is a piece of text the error's place
    // must contain.
    const auto fails = [](const char* name, const char* kind, const QByteArray& content, int boxes,
                          int error, const char* where) {
        QTest::newRow(name) << QString::fromLatin1(kind) << content << QStringList() << boxes
                            << error << QString::fromUtf8(where);
    };

    // Items are found at any depth, here inside Group, and come out in document order.
    ok("nested reminder keeps document order", "reminder",
       document("<Reminder><Num>1</Num><Name>a</Name><Message>m1</Message></Reminder>"
                "<Group><Reminder><Num>2</Num><Name>b</Name><Message>m2</Message></Reminder>"
                "</Group>"
                "<Reminder><Num>3</Num><Name>c</Name><Message>m3</Message></Reminder>"),
       {"1|a|m1", "2|b|m2", "3|c|m3"});
    // The root element itself counts as an item when it bears the item's name.
    ok("root element is an item", "reminder",
       "<Reminder><Num>4</Num><Name>r</Name><Message>m</Message></Reminder>", {"4|r|m"});
    // A null content writes no file while the next row writes an empty one; both give an empty
    // list without a box.
    ok("missing file", "reminder", QByteArray(), {});
    ok("empty file", "reminder", QByteArray(""), {});
    // Anything that does not parse as XML reads as an empty list, with no box and no error.
    ok("not XML", "reminder", "Sit up straight, please.", {});
    ok("truncated XML", "reminder",
       "<Content><Reminder><Num>1</Num><Name>a</Name><Message>m</Message></Reminder>", {});
    ok("no matching element", "reminder", document("<Reminders/>"), {});
    ok("names are case-sensitive", "reminder",
       document("<reminder><Num>1</Num><Name>a</Name><Message>m</Message></reminder>"), {});

    ok("full exercise", "exercise", document(exercise("1", "t.gif", "1", "e.gif")),
       {"1|t.gif|Do it|Neck|e.gif"});
    // The first item lacks Image, so one box is shown and its record keeps an empty image; the
    // second item still loads after it, and Category 3 reads Lower Back & Legs.
    ok("exercise without Image: box, loading goes on", "exercise",
       document(exercise("1", "t.gif", "3", nullptr) + exercise("2", "u.gif", "1", "f.gif")),
       {"1|t.gif|Do it|Lower Back & Legs|", "2|u.gif|Do it|Neck|f.gif"}, 1);
    ok("Category 2", "exercise", document(exercise("1", "t", "2", "i")),
       {"1|t|Do it|Upper Back & Arms|i"});
    ok("Category 0 gives no body area", "exercise", document(exercise("1", "t", "0", "i")),
       {"1|t|Do it||i"});
    // Numbers that are not whole round half to even, as these rows show: 2.5 gives 2, 6.5 gives 6
    // and 7.5 gives 8.
    ok("Category 2.5 rounds to 2", "exercise", document(exercise("1", "t", "2.5", "i")),
       {"1|t|Do it|Upper Back & Arms|i"});
    ok("Num 7.5 gives 8", "exercise", document(exercise("7.5", "t", "1", "i")),
       {"8|t|Do it|Neck|i"});
    ok("Num 6.5 gives 6", "exercise", document(exercise("6.5", "t", "1", "i")),
       {"6|t|Do it|Neck|i"});
    // White space around a number, new lines included, is ignored before conversion.
    ok("Num with white space", "exercise", document(exercise(" \n 12 ", "t", "1", "i")),
       {"12|t|Do it|Neck|i"});
    // Records are not merged on identifier; each keeps its own Name.
    ok("duplicate identifiers are two records", "exercise",
       document(exercise("5", "a", "1", "i") + exercise("5", "b", "1", "i")),
       {"5|a|Do it|Neck|i", "5|b|Do it|Neck|i"});
    // A value is the first element of its name anywhere inside the item, in document order.
    ok("a value inside a wrapper is found", "exercise",
       document("<Exercise><Num>1</Num><Wrap><Inner><Name>deep</Name></Inner></Wrap>"
                "<Instructions>x</Instructions><Category>1</Category><Image>i</Image></Exercise>"),
       {"1|deep|x|Neck|i"});
    // Num and Category are found inside wrappers just as text values are.
    ok("every value inside wrappers, numbers too", "exercise",
       document("<Exercise><Head><Num>4</Num><Name>t</Name></Head><Body><Instructions>x"
                "</Instructions><Where><Category>2</Category></Where></Body><Image>i</Image>"
                "</Exercise>"),
       {"4|t|x|Upper Back & Arms|i"});
    ok("a wrapper's value before the item's own wins, being first", "exercise",
       document("<Exercise><Num>1</Num><Wrap><Name>first</Name></Wrap><Name>second</Name>"
                "<Instructions>x</Instructions><Category>1</Category><Image>i</Image></Exercise>"),
       {"1|first|x|Neck|i"});
    ok("the item's own value before a wrapper's wins, being first", "exercise",
       document("<Exercise><Num>1</Num><Name>first</Name><Wrap><Name>second</Name></Wrap>"
                "<Instructions>x</Instructions><Category>1</Category><Image>i</Image></Exercise>"),
       {"1|first|x|Neck|i"});
    // The Message inside Wrap comes after the Reminder has closed, so the item gets a box and an
    // empty message.
    ok("a value in a wrapper after the item is not the item's: box", "reminder",
       document("<Reminder><Num>1</Num><Name>a</Name></Reminder><Wrap><Message>m</Message></Wrap>"),
       {"1|a|"}, 1);
    // Every item, nested or not, gives a record, ordered by where its start tag stands: 1, 2, then
    // 3.
    ok("an item inside an item gives two records", "reminder",
       document("<Reminder><Num>1</Num><Name>a</Name><Message>m</Message>"
                "<Reminder><Num>2</Num><Name>b</Name><Message>n</Message></Reminder></Reminder>"
                "<Reminder><Num>3</Num><Name>c</Name><Message>o</Message></Reminder>"),
       {"1|a|m", "2|b|n", "3|c|o"});
    // The outer item's first Message lies inside the inner item, so both read it.
    ok("an outer item reads a value from the item inside it", "reminder",
       document("<Reminder><Num>1</Num><Name>a</Name>"
                "<Reminder><Num>2</Num><Name>b</Name><Message>n</Message></Reminder>"
                "<Message>m</Message></Reminder>"),
       {"1|a|n", "2|b|n"});
    // Reminder 2 searches only inside itself, and the outer item's Message lies before it, so
    // Reminder 2 gets a box and an empty message.
    ok("an inner item lacking a value: box, the outer's is not taken", "reminder",
       document("<Reminder><Num>1</Num><Name>a</Name><Message>m</Message>"
                "<Reminder><Num>2</Num><Name>b</Name></Reminder></Reminder>"),
       {"1|a|m", "2|b|"}, 1);
    // Traced: in document order the first Name inside Reminder 1 is c, in Reminder 3, ahead of b,
    // and its first Message is z, ahead of x. Reminder 2 likewise reads c and z, so the first
    // three records agree and b and x are never read.
    ok("items nested in items, each level its own values", "reminder",
       document("<Reminder><Num>1</Num><Reminder><Num>2</Num><Reminder><Num>3</Num>"
                "<Name>c</Name><Message>z</Message></Reminder><Name>b</Name></Reminder>"
                "<Message>x</Message></Reminder>"
                "<Reminder><Num>4</Num><Name>d</Name><Message>w</Message></Reminder>"),
       {"1|c|z", "2|c|z", "3|c|z", "4|d|w"});
    // Reminder 1 already takes n from inside Reminder 2. The late Message, which lies outside
    // Reminder 3, therefore serves no item, and Reminder 3 gets a box and an empty message.
    ok("a value after an inner item closes goes to the items still open", "reminder",
       document("<Reminder><Num>1</Num><Name>a</Name><Reminder><Num>2</Num><Name>b</Name>"
                "<Message>n</Message></Reminder><Reminder><Num>3</Num><Name>c</Name></Reminder>"
                "<Wrap><Message>late</Message></Wrap></Reminder>"),
       {"1|a|n", "2|b|n", "3|c|"}, 1);
    // The root counts as the first level: 32 levels are read, 33 are not.
    ok("nested as deep as VELK reads", "reminder",
       document(QByteArray("<W>").repeated(29) +
                "<Reminder><Num>1</Num><Name>n</Name>"
                "<Message>m</Message></Reminder>" +
                QByteArray("</W>").repeated(29)),
       {"1|n|m"});
    // Levels: Content is 1, the 30 W wrappers are 2 to 31, Reminder is 32 and its values are 33,
    // one past the limit. The list then comes back empty and no box is shown.
    ok("nested one level deeper than VELK reads: an empty list", "reminder",
       document(QByteArray("<W>").repeated(30) +
                "<Reminder><Num>1</Num><Name>n</Name>"
                "<Message>m</Message></Reminder>" +
                QByteArray("</W>").repeated(30)),
       {});
    // 16,000 Reminders, each nested in the one before, go far past the limit and likewise give an
    // empty list with no box.
    ok("records nested thousands deep: an empty list", "reminder",
       document(
           QByteArray("<Reminder><Num>1</Num><Name>n</Name><Message>m</Message>").repeated(16000) +
           QByteArray("</Reminder>").repeated(16000)),
       {});
    // White space alone between two elements is layout, as in the classic DOM, and is dropped.
    ok("all character data of a value", "reminder",
       document("<Reminder><Num>1</Num><Name>n</Name><Message>\n  Sit <b>up</b> "
                "<![CDATA[<straight>]]> &amp; <i>breathe</i>\n</Message></Reminder>"),
       {"1|n|Sit up<straight> & breathe"});
    // The commented-out Num 8 and the id attribute are ignored, and a comment inside Message
    // splits nothing: a and b join into ab.
    ok("comments and attributes are not read", "reminder",
       document("<Reminder id=\"9\"><!-- <Num>8</Num> --><Num>1</Num><Name>n</Name>"
                "<Message>a<!-- x -->b</Message></Reminder>"),
       {"1|n|ab"});
    // Workstation steps carry no identifier, so the line is Name|Description|Image.
    ok("workstation step", "workstation",
       document("<Workstation><Name>s.gif</Name><Description>Chair</Description>"
                "<Image>c.gif</Image></Workstation>"),
       {"s.gif|Chair|c.gif"});
    // The kind "animations" reaches summary's last branch and names animations.xml.
    ok("animation set", "animations",
       document("<Animation><AnimationID>3</AnimationID><StartAnimation>Wave</StartAnimation>"
                "<EndAnimation>Bow</EndAnimation><IdleAnimation1>Idle1</IdleAnimation1>"
                "<IdleAnimation2>Idle2</IdleAnimation2></Animation>"),
       {"3|Wave|Bow|Idle1|Idle2"});
    // The declared encoding decides how bytes are read: the single bytes E9 and FC read as é and
    // ü.
    ok("ISO-8859-1 file", "reminder",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<R><Reminder><Num>1</Num><Name>n</Name>"
       "<Message>Caf\xe9 \xfc"
       "ber</Message></Reminder></R>",
       {QStringLiteral("1|n|Caf\u00e9 \u00fcber")});
    // In windows-1252 the bytes 93, 94, 80 and 85 are curly quotes, the euro sign and an ellipsis,
    // none of which ISO-8859-1 has.
    ok("windows-1252 file", "reminder",
       "<?xml version='1.0' encoding='windows-1252'?>\n<R><Reminder><Num>1</Num><Name>n</Name>"
       "<Message>\x93Sit\x94 \x80\x85</Message></Reminder></R>",
       {QStringLiteral("1|n|\u201cSit\u201d \u20ac\u2026")});
    // There is no declaration here; the byte-order mark alone tells the reader the file is UTF-16.
    ok("UTF-16 file with byte-order mark", "reminder",
       utf16WithBom("<R><Reminder><Num>1</Num><Name>n</Name><Message>\xc3\xa9</Message>"
                    "</Reminder></R>"),
       {QStringLiteral("1|n|\u00e9")});
    // The bytes EF BB BF are a UTF-8 byte-order mark and are not read as text before the root.
    ok("UTF-8 file with byte-order mark", "reminder",
       "\xef\xbb\xbf<R><Reminder><Num>1</Num><Name>n</Name><Message>\xc3\xa9</Message>"
       "</Reminder></R>",
       {QStringLiteral("1|n|\u00e9")});
    // The file is refused like any malformed one: an empty list and no box.
    ok("nested entities are refused", "reminder", nestedEntities(), {});

    // Not well-formed XML 1.0 reads as a truncated file does: an empty list, no box.
    const auto reminderWith = [](const QByteArray& message) {
        return document("<Reminder><Num>1</Num><Name>n</Name><Message>" + message +
                        "</Message></Reminder>");
    };
    const QByteArray oneReminder =
        "<Reminder><Num>1</Num><Name>n</Name><Message>m</Message></Reminder>";
    ok("two root elements", "reminder", "<R>" + oneReminder + "</R><R>" + oneReminder + "</R>", {});
    ok("root element after the item", "reminder", oneReminder + oneReminder, {});
    ok("text after the root", "reminder", "<R>" + oneReminder + "</R>trailing words", {});
    ok("text before the root", "reminder", "words<R>" + oneReminder + "</R>", {});
    // &nbsp; is not one of XML's five predefined entities, and nothing in the file declares it.
    ok("undeclared entity", "reminder", reminderWith("Sit&nbsp;back"), {});
    // An ampersand must begin a reference, so "& " on its own makes the file malformed.
    ok("bare ampersand", "reminder", reminderWith("Sit & back"), {});
    ok("repeated attribute", "reminder",
       document("<Reminder a=\"1\" a=\"2\"><Num>1</Num><Name>n</Name><Message>m</Message>"
                "</Reminder>"),
       {});
    ok("'<' in an attribute value", "reminder",
       document("<Reminder a=\"1<2\"><Num>1</Num><Name>n</Name><Message>m</Message>"
                "</Reminder>"),
       {});
    ok("unquoted attribute value", "reminder",
       document("<Reminder a=1><Num>1</Num><Name>n</Name><Message>m</Message></Reminder>"), {});
    // U+0001 is not allowed in XML 1.0 text, even as a raw byte.
    ok("control character", "reminder",
       reminderWith("Sit\x01"
                    "back"),
       {});
    // The document declares UTF-8, and a lone E9 byte is not valid UTF-8.
    ok("bytes that are not UTF-8", "reminder", reminderWith("Caf\xe9"), {});
    // ED A0 80 would encode U+D800, a surrogate, which UTF-8 may not carry.
    ok("UTF-8 for a surrogate", "reminder", reminderWith("\xed\xa0\x80"), {});
    ok("character reference to NUL", "reminder", reminderWith("&#0;"), {});
    ok("character reference to a surrogate", "reminder", reminderWith("&#xD800;"), {});
    // U+10FFFF is the highest code point, so U+110000 is refused.
    ok("character reference past Unicode", "reminder", reminderWith("&#x110000;"), {});
    ok("mismatched end tag", "reminder",
       document("<Reminder><Num>1</Num><Name>n</Name><Message>m</Msg></Reminder>"), {});
    ok("name starting with a digit", "reminder",
       document("<Reminder><Num>1</Num><Name>n</Name><Message>m</Message><2x/></Reminder>"), {});
    // "]]>" may only close a CDATA section; it may not appear in plain text.
    ok("']]>' in text", "reminder", reminderWith("a ]]> b"), {});
    // XML forbids "--" inside a comment.
    ok("'--' in a comment", "reminder", reminderWith("a<!-- x -- y -->b"), {});
    // The declaration must be the very first bytes; a single leading space puts it out of place.
    ok("XML declaration not at the start", "reminder",
       " <?xml version=\"1.0\"?><R>" + oneReminder + "</R>", {});
    // In a declaration, encoding must come before standalone.
    ok("XML declaration out of order", "reminder",
       "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?><R>" + oneReminder + "</R>",
       {});
    ok("XML version 2.0", "reminder", "<?xml version=\"2.0\"?><R>" + oneReminder + "</R>", {});
    ok("document type after the root", "reminder", "<R>" + oneReminder + "</R><!DOCTYPE R>", {});
    ok("two document types", "reminder", "<!DOCTYPE R><!DOCTYPE R><R>" + oneReminder + "</R>", {});
    ok("malformed attribute-list declaration", "reminder",
       "<!DOCTYPE R [ <!ATTLIST R a CD_TA \"x\"> ]><R>" + oneReminder + "</R>", {});
    ok("content model mixing '|' and ','", "reminder",
       "<!DOCTYPE R [ <!ELEMENT R (a | b, c)> ]><R>" + oneReminder + "</R>", {});
    ok("unknown declaration", "reminder",
       "<!DOCTYPE R [ <!ELEMENTS R ANY> ]><R>" + oneReminder + "</R>", {});
    // %p; is referenced in the internal subset without ever being declared.
    ok("parameter entity reference", "reminder", "<!DOCTYPE R [ %p; ]><R>" + oneReminder + "</R>",
       {});
    // &ext; is declared nowhere in the file itself, and naming an external r.dtd does not make the
    // file acceptable.
    ok("entity reference to an external declaration", "reminder",
       "<!DOCTYPE R SYSTEM \"r.dtd\"><R><Reminder><Num>1</Num><Name>n</Name>"
       "<Message>&ext;</Message></Reminder></R>",
       {});
    // XML allows only a lower-case x in a hexadecimal character reference.
    ok("upper-case X in a character reference", "reminder", reminderWith("&#X41;"), {});
    // The predefined entities and both forms of character reference decode: &#233; is é, &#x2014;
    // an em dash and &#65; A.
    ok("predefined entities and character references", "reminder",
       reminderWith("&lt;&amp;&gt;&apos;&quot; Caf&#233; &#x2014; &#65;"),
       {QStringLiteral("1|n|<&>'\" Caf\u00e9 \u2014 A")});
    // A document type that declares elements, attributes, a notation and a comment, but no entity,
    // is accepted, and so are a comment and a processing instruction after the root.
    ok("document type without entities", "reminder",
       "<?xml version=\"1.0\" standalone=\"yes\"?>\n<!DOCTYPE R [\n<!ELEMENT R ANY>\n"
       "<!ELEMENT Reminder ((Num, Name?)+ | (x)*)>\n<!ELEMENT Message (#PCDATA | b)*>\n"
       "<!ATTLIST R a CDATA \"&amp; x\" k (p | q-1) #IMPLIED n NOTATION (g) #FIXED 'g'>\n"
       "<!NOTATION g PUBLIC \"-//G//EN\">\n<!-- c -->\n]>\n<R>" +
           oneReminder + "</R>\n<!-- after --><?pi after?>\n",
       {"1|n|m"});
    // Text and CDATA join with no gap; the space in "Sit back " is kept because that text is not
    // white space alone.
    ok("text then CDATA section", "reminder", reminderWith("Sit back <![CDATA[& rest]]>"),
       {"1|n|Sit back & rest"});
    // Four pieces in order: "Tom & ", then Jerry, then " —" from text holding a reference, then
    // "!". None is white space alone, so none is dropped.
    ok("text, reference and CDATA in document order", "reminder",
       reminderWith("Tom &amp; <![CDATA[Jerry]]> &#x2014;<![CDATA[!]]>"),
       {QStringLiteral("1|n|Tom & Jerry \u2014!")});

    // The first exercise loads; the second lacks Num, so a box is shown and then error 13 is
    // thrown, its place counting items from 1 within exercise.xml.
    fails("exercise without Num: box, then Type mismatch", "exercise",
          document(exercise("1", "a", "1", "i") + exercise(nullptr, "b", "1", "i")), 1, 13,
          "exercise.xml, Exercise 2, element Num");
    // A Num that is not a number throws 13 without a box, and an empty Num does the same.
    fails("Num not a number", "reminder",
          document("<Reminder><Num>one</Num><Name>n</Name><Message>m</Message></Reminder>"), 0, 13,
          "reminder.xml, Reminder 1, element Num");
    fails("Num empty", "reminder",
          document("<Reminder><Num/><Name>n</Name><Message>m</Message></Reminder>"), 0, 13,
          "reminder.xml, Reminder 1, element Num");
    // Identifiers hold -32768 to 32767, so 32768 and -32769 throw 6.
    fails("Num 32768 overflows", "exercise", document(exercise("32768", "t", "1", "i")), 0, 6,
          "exercise.xml, Exercise 1, element Num");
    fails("AnimationID -32769 overflows", "animations",
          document("<Animation><AnimationID>-32769</AnimationID></Animation>"), 0, 6,
          "animations.xml, Animation 1, element AnimationID");
    // Category must be 0 to 3, the indices of GetCategories(), so 4 and -1 throw 9.
    fails("Category 4", "exercise", document(exercise("1", "t", "4", "i")), 0, 9,
          "exercise.xml, Exercise 1, element Category");
    fails("Category -1", "exercise", document(exercise("1", "t", "-1", "i")), 0, 9,
          "exercise.xml, Exercise 1, element Category");
    // A missing Category shows the box first and then throws 13, as a missing Num does.
    fails("Category missing: box, then Type mismatch", "exercise",
          document(exercise("1", "t", nullptr, "i")), 1, 13,
          "exercise.xml, Exercise 1, element Category");
}

void tst_GetData::loaders()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, records);
    QFETCH(int, boxes);
    QFETCH(int, error);
    QFETCH(QString, where);

    Folder folder;
    // The file is named after the kind, matching summary's branches: reminder.xml, exercise.xml,
    // animations.xml and so on.
    folder.write(kind + QStringLiteral(".xml"), content);
    RecordingMessageBox messages;
    GetData store(folder.base(), messages);
    // If a row expects an error and none is thrown, QCOMPARE(error, 0) fails. If an error is
    // thrown where none is expected, QCOMPARE(e.number(), error) fails against 0.
    try {
        const QStringList loaded = summary(store, kind);
        QCOMPARE(error, 0);
        QCOMPARE(loaded, records);
    } catch (const RuntimeError& e) {
        QCOMPARE(e.number(), error);
        QVERIFY2(e.where().contains(where), qPrintable(e.where()));
        // The place starts with the installation folder, so it names the full path of the file
        // that was read.
        QVERIFY2(e.where().startsWith(folder.base()), "the place names the resolved file");
    }
    // Boxes are counted whether the load returned or threw, and every box has the same text and
    // caption.
    QCOMPARE(messages.shown, QStringList(boxes, QStringLiteral("NO NODE FOUND!")));
    QCOMPARE(messages.captions, QStringList(boxes, QStringLiteral("VELK")));
    // The busy flag is cleared after a throw as well as after a return.
    QVERIFY(!store.isBusy());
}

void tst_GetData::getOption_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("boxes");

    QTest::newRow("installed file") << kOptions << "TimeInterval"
                                    << "30" << 0;
    // GetOption takes the last option with the name: 30 then 45 reads 45.
    QTest::newRow("the last of two counts")
        << options(option("TimeInterval", "30") + option("TimeInterval", "45")) << "TimeInterval"
        << "45" << 0;
    // Names must match exactly, so lower case finds nothing and reads as an empty string without a
    // box.
    QTest::newRow("lower-case name is another name") << kOptions << "timeinterval"
                                                     << "" << 0;
    QTest::newRow("absent option") << kOptions << "AutoDisplayInstructions"
                                   << "" << 0;
    // An OptionValue that is present but empty, written either way, still counts as a value: an
    // empty string and no box.
    QTest::newRow("empty OptionValue, no box")
        << options(option("RandLocation", "")) << "RandLocation"
        << "" << 0;
    QTest::newRow("self-closing OptionValue, no box")
        << options("<Option><OptionName>RandLocation</OptionName><OptionValue/></Option>")
        << "RandLocation"
        << "" << 0;
    // Only an OptionValue that is absent shows a box; the value still reads empty.
    QTest::newRow("OptionValue missing: box")
        << options("<Option><OptionName>RandLocation</OptionName></Option>") << "RandLocation"
        << "" << 1;
    // The nameless first option shows a box but does not stop the search, and the next option
    // supplies 1.
    QTest::newRow("OptionName missing: box, others still read")
        << options("<Option><OptionValue>1</OptionValue></Option>" + option("RandLocation", "1"))
        << "RandLocation"
        << "1" << 1;
    // A value is the first element of its name anywhere inside the option.
    QTest::newRow("OptionValue deeper down is read")
        << options("<Option><OptionName>TimeInterval</OptionName><x><OptionValue>50</OptionValue>"
                   "</x></Option>")
        << "TimeInterval"
        << "50" << 0;
    QTest::newRow("OptionName deeper down is read")
        << options("<Option><x><y><OptionName>TimeInterval</OptionName></y></x>"
                   "<OptionValue>50</OptionValue></Option>")
        << "TimeInterval"
        << "50" << 0;
    // Within one option the first OptionValue in document order wins even when nested, so the
    // value is 50, not 60.
    QTest::newRow("a nested OptionValue before the option's own wins")
        << options("<Option><OptionName>TimeInterval</OptionName><x><OptionValue>50</OptionValue>"
                   "</x><OptionValue>60</OptionValue></Option>")
        << "TimeInterval"
        << "50" << 0;
    // The inner Option counts as an option of its own and comes later in the document, so its 45
    // is the last match.
    QTest::newRow("an option inside an option is an option, the last one counts")
        << options("<Option><OptionName>TimeInterval</OptionName><OptionValue>30</OptionValue>"
                   "<Option><OptionName>TimeInterval</OptionName><OptionValue>45</OptionValue>"
                   "</Option></Option>")
        << "TimeInterval"
        << "45" << 0;
    // New lines and spaces around the value are trimmed, leaving 40.
    QTest::newRow("surrounding white space is dropped")
        << options(option("TimeInterval", "\n   40\n ")) << "TimeInterval"
        << "40" << 0;
    // A missing file, like the malformed ones that follow, reads as an empty string and shows no
    // box.
    QTest::newRow("missing file") << QByteArray() << "TimeInterval"
                                  << "" << 0;
    QTest::newRow("malformed file") << QByteArray("<Options><Option>") << "TimeInterval"
                                    << "" << 0;
    QTest::newRow("two root elements") << kOptions + "<Options/>"
                                       << "TimeInterval"
                                       << "" << 0;
    QTest::newRow("undeclared entity")
        << options(option("TimeInterval", "30&nbsp;")) << "TimeInterval"
        << "" << 0;
    QTest::newRow("repeated attribute")
        << options("<Option n=\"1\" n=\"1\"><OptionName>TimeInterval</OptionName>"
                   "<OptionValue>30</OptionValue></Option>")
        << "TimeInterval"
        << "" << 0;
    QTest::newRow("character reference to NUL")
        << options(option("TimeInterval", "30&#0;")) << "TimeInterval"
        << "" << 0;
    // Text and CDATA join, so 3 and 0 read as 30; a name split the same way still matches
    // TimeInterval.
    QTest::newRow("text then CDATA section")
        << options(option("TimeInterval", "3<![CDATA[0]]>")) << "TimeInterval"
        << "30" << 0;
    QTest::newRow("name split by a CDATA section")
        << options(option("Time<![CDATA[Interval]]>", "45")) << "TimeInterval"
        << "45" << 0;
    // &#x33; is 3 and &#48; is 0, so the value reads 30.
    QTest::newRow("character references")
        << options(option("TimeInterval", "&#x33;&#48;")) << "TimeInterval"
        << "30" << 0;
}

// Only the value and the number of boxes are checked; any RuntimeError fails the test.
void tst_GetData::getOption()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(int, boxes);

    Folder folder;
    folder.write(QStringLiteral("options.xml"), content);
    RecordingMessageBox messages;
    GetData store(folder.base(), messages);
    QCOMPARE(store.GetOption(name), value);
    QCOMPARE(messages.shown.size(), boxes);
}

void tst_GetData::setOption_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("readOnly");
    // Error 0 means SetOption returns normally; any other number is what the RuntimeError must
    // carry.
    QTest::addColumn<int>("error");
    // After the call: what each option reads ("name=value").
    QTest::addColumn<QStringList>("after");

    QTest::newRow("one option") << kOptions << "TimeInterval"
                                << "60" << false << 0
                                << QStringList{"TimeInterval=60", "RandLocation=False"};
    // Every option with the name is written, so the later duplicate, which GetOption reads, also
    // holds 60.
    QTest::newRow("both duplicates are set")
        << options(option("TimeInterval", "30") + option("RandLocation", "True") +
                   option("TimeInterval", "45"))
        << "TimeInterval"
        << "60" << false << 0 << QStringList{"TimeInterval=60", "RandLocation=True"};
    // An unknown name adds no option: Volume still reads empty and the others are untouched.
    QTest::newRow("unknown name changes nothing")
        << kOptions << "Volume"
        << "11" << false << 0 << QStringList{"TimeInterval=30", "RandLocation=False", "Volume="};
    // The mixed content becomes plain text and is escaped on saving, since reading it back gives
    // exactly "<24 & more>".
    QTest::newRow("value replaces mixed content")
        << options("<Option><OptionName>TimeInterval</OptionName><OptionValue>3<b>0</b>"
                   "<![CDATA[x]]></OptionValue></Option>")
        << "TimeInterval"
        << "<24 & more>" << false << 0 << QStringList{"TimeInterval=<24 & more>"};
    // Reading finds a nested OptionValue, but only the option's own is written.
    QTest::newRow("OptionValue only nested: error, file unchanged")
        << options(option("RandLocation", "True") +
                   "<Option><OptionName>TimeInterval</OptionName><x><OptionValue>50"
                   "</OptionValue></x></Option>")
        << "TimeInterval"
        << "60" << false << 424 << QStringList{"RandLocation=True", "TimeInterval=50"};

    // With no file SetOption throws 53 and creates none; an empty file throws 75 and stays empty.
    QTest::newRow("missing file: error, no file made") << QByteArray() << "TimeInterval"
                                                       << "60" << false << 53 << QStringList();
    QTest::newRow("empty file: error, left empty") << QByteArray("") << "TimeInterval"
                                                   << "60" << false << 75 << QStringList();
    // Each malformed file throws 75 before anything is written, so its bytes stay as they were.
    QTest::newRow("malformed file: error, left whole")
        << QByteArray("<Options><Option><OptionName>TimeInterval</OptionName>") << "TimeInterval"
        << "60" << false << 75 << QStringList();
    QTest::newRow("two root elements: error, left whole") << kOptions + "<Options/>\n"
                                                          << "TimeInterval"
                                                          << "60" << false << 75 << QStringList();
    QTest::newRow("undeclared entity: error, left whole")
        << options(option("TimeInterval", "&nbsp;30")) << "TimeInterval"
        << "60" << false << 75 << QStringList();
    QTest::newRow("repeated attribute: error, left whole")
        << options("<Option n=\"1\" n=\"2\"><OptionName>TimeInterval</OptionName>"
                   "<OptionValue>30</OptionValue></Option>")
        << "TimeInterval"
        << "60" << false << 75 << QStringList();
    // The split name still matches, and 60 is written.
    QTest::newRow("name split by a CDATA section")
        << options(option("Time<![CDATA[Interval]]>", "30")) << "TimeInterval"
        << "60" << false << 0 << QStringList{"TimeInterval=60"};
    // U+0001 cannot be stored in XML 1.0, so the value is refused with 5 and nothing changes.
    QTest::newRow("value with a character XML cannot hold: error, left whole")
        << kOptions << "TimeInterval"
        << "6\x01" << false << 5 << QStringList{"TimeInterval=30", "RandLocation=False"};
    // The file is made readable by owner and group only, which gives 70 and leaves the file
    // untouched.
    QTest::newRow("read-only file: error, left whole")
        << kOptions << "TimeInterval"
        << "60" << true << 70 << QStringList{"TimeInterval=30", "RandLocation=False"};
}

void tst_GetData::setOption()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(bool, readOnly);
    QFETCH(int, error);
    QFETCH(QStringList, after);

    Folder folder;
    const QString file = QStringLiteral("options.xml");
    folder.write(file, content);
    if (readOnly)
        QVERIFY(QFile::setPermissions(folder.path(file), QFile::ReadOwner | QFile::ReadGroup));
    RecordingMessageBox messages;
    GetData store(folder.base(), messages);
    try {
        store.SetOption(name, value);
        QCOMPARE(error, 0);
    } catch (const RuntimeError& e) {
        QCOMPARE(e.number(), error);
        QVERIFY2(e.where().startsWith(folder.path(file)), qPrintable(e.where()));
        QVERIFY2(!e.detail().isEmpty(), "the error says why");
        QCOMPARE(folder.read(file), content);
        QCOMPARE(QFileInfo::exists(folder.path(file)), !content.isNull());
    }
    QVERIFY(!store.isBusy());
    // Exactly one file stays in data, or none if the row wrote none, so the save leaves nothing
    // beside options.xml.
    QCOMPARE(QDir(folder.base() + QStringLiteral("/data")).entryList(QDir::Files).size(),
             content.isNull() ? 0 : 1);
    for (const QString& expected : after) {
        // The name is the text before the first "=", so "TimeInterval=<24 & more>" gives
        // TimeInterval, and the whole line, value included, is then compared.
        const QString option = expected.section(u'=', 0, 0);
        QCOMPARE(option + u'=' + store.GetOption(option), expected);
    }
    QVERIFY(messages.shown.isEmpty());
}

void tst_GetData::setOptionWritesTheOwnValue_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("read");

    QTest::newRow("the own OptionValue, a nested one left as it was")
        << options("<Option><OptionName>TimeInterval</OptionName><OptionValue>30</OptionValue>"
                   "<x><OptionValue>50</OptionValue></x></Option>")
        << options("<Option><OptionName>TimeInterval</OptionName><OptionValue>60</OptionValue>"
                   "<x><OptionValue>50</OptionValue></x></Option>")
        << "60";
    // Reading takes the nested value, being first; the option's own is what is written.
    QTest::newRow("a nested OptionValue before the own one: the own one written")
        << options("<Option><OptionName>TimeInterval</OptionName><x><OptionValue>50</OptionValue>"
                   "</x><OptionValue>30</OptionValue></Option>")
        << options("<Option><OptionName>TimeInterval</OptionName><x><OptionValue>50</OptionValue>"
                   "</x><OptionValue>60</OptionValue></Option>")
        << "50";
    // An OptionName inside a wrapper still identifies the option, and the option's own OptionValue
    // is written.
    QTest::newRow("a nested OptionName")
        << options("<Option><x><OptionName>TimeInterval</OptionName></x>"
                   "<OptionValue>30</OptionValue></Option>")
        << options("<Option><x><OptionName>TimeInterval</OptionName></x>"
                   "<OptionValue>60</OptionValue></Option>")
        << "60";
    // The inner option is read before anything is written, and goes with the outer's text.
    QTest::newRow("an option inside another's value")
        << options("<Option><OptionName>TimeInterval</OptionName><OptionValue>30<Option>"
                   "<OptionName>TimeInterval</OptionName><OptionValue>45</OptionValue></Option>"
                   "</OptionValue></Option>")
        << options("<Option><OptionName>TimeInterval</OptionName><OptionValue>60</OptionValue>"
                   "</Option>")
        << "60";
    // Both the outer and the inner Option are TimeInterval options, so each gets 60.
    QTest::newRow("an option inside another, beside its value")
        << options("<Option><OptionName>TimeInterval</OptionName><OptionValue>30</OptionValue>"
                   "<Option><OptionName>TimeInterval</OptionName><OptionValue>45</OptionValue>"
                   "</Option></Option>")
        << options("<Option><OptionName>TimeInterval</OptionName><OptionValue>60</OptionValue>"
                   "<Option><OptionName>TimeInterval</OptionName><OptionValue>60</OptionValue>"
                   "</Option></Option>")
        << "60";
}

void tst_GetData::setOptionWritesTheOwnValue()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, read);
    Folder folder;
    folder.write(QStringLiteral("options.xml"), before);
    RecordingMessageBox messages;
    GetData store(folder.base(), messages);
    store.SetOption(QStringLiteral("TimeInterval"), QStringLiteral("60"));
    // Written as UTF-8 with its declaration saying so; the elements as they were.
    QCOMPARE(folder.read(QStringLiteral("options.xml")),
             QByteArray(after).replace("<?xml version=\"1.0\"?>",
                                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The read follows GetOption's rule that the first value wins, so with a nested value first it
    // returns 50 even after 60 is written.
    QCOMPARE(store.GetOption(QStringLiteral("TimeInterval")), read);
    QVERIFY(messages.shown.isEmpty());
}

void tst_GetData::setOptionKeepsLayout()
{
    // Only the value changes: declaration, indentation, comments and the rest stay.
    const QByteArray before = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                              "<!-- Caf\xe9 -->\n"
                              "<Options>\n"
                              "  <Option>\n"
                              "    <OptionName>TimeInterval</OptionName>\n"
                              "    <OptionValue>30</OptionValue>\n"
                              "  </Option>\n"
                              "</Options>\n";
    // The Latin-1 byte E9 in the comment becomes the UTF-8 pair C3 A9, because the whole file is
    // written as UTF-8; besides the value, only the declaration's encoding differs.
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<!-- Caf\xc3\xa9 -->\n"
                                "<Options>\n"
                                "  <Option>\n"
                                "    <OptionName>TimeInterval</OptionName>\n"
                                "    <OptionValue>60</OptionValue>\n"
                                "  </Option>\n"
                                "</Options>\n";
    Folder folder;
    folder.write(QStringLiteral("options.xml"), before);
    RecordingMessageBox messages;
    GetData store(folder.base(), messages);
    store.SetOption(QStringLiteral("TimeInterval"), QStringLiteral("60"));
    QCOMPARE(folder.read(QStringLiteral("options.xml")), expected);
}

void tst_GetData::setOptionDeclaration_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // With no declaration, one is added. With one, encoding="UTF-8" goes after version and before
    // any standalone, and single quotes become double quotes.
    QTest::newRow("none") << QByteArray()
                          << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    QTest::newRow("version only") << QByteArray("<?xml version=\"1.0\"?>")
                                  << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    QTest::newRow("standalone without encoding")
        << QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
    QTest::newRow("all three")
        << QByteArray("<?xml version='1.0' encoding='ISO-8859-1' standalone='no'?>")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>");
}

void tst_GetData::setOptionDeclaration()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    Folder folder;
    folder.write(QStringLiteral("options.xml"),
                 before + "<Options>" + option("TimeInterval", "30") + "</Options>\n");
    RecordingMessageBox messages;
    GetData store(folder.base(), messages);
    store.SetOption(QStringLiteral("TimeInterval"), QStringLiteral("60"));
    const QByteArray written = folder.read(QStringLiteral("options.xml"));
    // Only the first line is compared. Even where <Options> followed the declaration on the same
    // line, the saved declaration stands on a line of its own.
    QCOMPARE(written.left(written.indexOf('\n')), after);
    QCOMPARE(store.GetOption(QStringLiteral("TimeInterval")), QStringLiteral("60"));
}

void tst_GetData::setOptionOnFullDisk()
{
    // A file size limit makes every write past it fail, for root too, as a full disk would.
    Folder folder;
    folder.write(QStringLiteral("options.xml"), kOptions);
    RecordingMessageBox messages;
    GetData store(folder.base(), messages);

    // The current limit is kept so it can be put back afterwards.
    rlimit old{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // kOptions is far longer than 16 bytes, so the save cannot be written whole.
    small.rlim_cur = 16;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    int number = 0;
    QString detail;
    try {
        store.SetOption(QStringLiteral("TimeInterval"), QStringLiteral("60"));
    } catch (const RuntimeError& e) {
        number = e.number();
        detail = e.detail();
    }
    // The limit and the handler are put back before any check, because a failing QCOMPARE returns
    // from the function and would leave them in force.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(number, 75);
    QVERIFY2(detail.contains(QStringLiteral("could not be saved")), qPrintable(detail));
    // The old document is intact, and no partial or extra file is left in data.
    QCOMPARE(folder.read(QStringLiteral("options.xml")), kOptions);
    QCOMPARE(QDir(folder.base() + QStringLiteral("/data")).entryList(QDir::Files),
             QStringList{QStringLiteral("options.xml")});
}

void tst_GetData::setOptionInReadOnlyFolder()
{
    if (geteuid() == 0)
        QSKIP("root may write into a read-only folder");
    Folder folder;
    folder.write(QStringLiteral("options.xml"), kOptions);
    const QString data = folder.base() + QStringLiteral("/data");
    // The folder allows reading and listing but not adding or removing files, while options.xml
    // keeps its own permissions.
    QVERIFY(QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner));
    RecordingMessageBox messages;
    GetData store(folder.base(), messages);
    int number = 0;
    try {
        store.SetOption(QStringLiteral("TimeInterval"), QStringLiteral("60"));
    } catch (const RuntimeError& e) {
        number = e.number();
    }
    // Write access is given back before the checks, so a failing check cannot stop QTemporaryDir
    // from removing the folder.
    QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(number, 75);
    QCOMPARE(folder.read(QStringLiteral("options.xml")), kOptions);
}

void tst_GetData::userOptions_data()
{
    QTest::addColumn<QByteArray>("installed");
    QTest::addColumn<QByteArray>("user"); // null: the user has no file yet
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("fromUser");

    QTest::newRow("no user file: the installation's") << kOptions << QByteArray() << "TimeInterval"
                                                      << "30" << false;
    QTest::newRow("the user's value first")
        << kOptions << options(option("TimeInterval", "180")) << "TimeInterval"
        << "180" << true;
    QTest::newRow("what the user's file lacks comes from the installation")
        << kOptions << options(option("TimeInterval", "180")) << "RandLocation"
        << "False" << false;
    // The user's file counts once it holds the option, even with an empty value.
    QTest::newRow("an empty user value is the user's")
        << kOptions << options(option("TimeInterval", "")) << "TimeInterval"
        << "" << true;
    // A second root makes the user's file malformed; it is then ignored without a box, and the
    // installation's 30 is read.
    QTest::newRow("a malformed user file reads as empty")
        << kOptions << options(option("TimeInterval", "180")) + "<Options/>"
        << "TimeInterval"
        << "30" << false;
    QTest::newRow("an empty user file reads as empty")
        << kOptions << QByteArray("") << "TimeInterval"
        << "30" << false;
    QTest::newRow("neither has it")
        << kOptions << options(option("TimeInterval", "180")) << "Volume"
        << "" << false;
}

void tst_GetData::userOptions()
{
    QFETCH(QByteArray, installed);
    QFETCH(QByteArray, user);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(bool, fromUser);

    Folder folder;
    folder.write(QStringLiteral("options.xml"), installed);
    QTemporaryDir config;
    const QString userFile = config.filePath(QStringLiteral("options.xml"));
    if (!user.isNull()) {
        QFile f(userFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(user);
    }
    RecordingMessageBox messages;
    GetData store(folder.base(), messages, userFile);
    QString file;
    // This form also reports, through its second argument, which file the value came from: the
    // user's file or the installation's options.xml.
    QCOMPARE(store.GetOption(name, file), value);
    QCOMPARE(file, fromUser ? userFile : folder.path(QStringLiteral("options.xml")));
    // The one-argument form must give the same value.
    QCOMPARE(store.GetOption(name), value);
    QVERIFY(messages.shown.isEmpty());
}

void tst_GetData::saveUserOptions_data()
{
    QTest::addColumn<QByteArray>("installed");
    QTest::addColumn<bool>("installedReadOnly");
    QTest::addColumn<QByteArray>("user"); // null: the user has no file (nor folder) yet
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");
    // After the call: what the user's file holds ("name=value"), in document order.
    QTest::addColumn<QStringList>("userAfter");

    // The person's file holds only what the person set; the rest keeps coming from the
    // installation.
    QTest::newRow("first save makes the user's file with that option alone")
        << kOptions << false << QByteArray() << "TimeInterval" << 0
        << QStringList{"TimeInterval=180"};
    // The installation's file is never written, so its being read-only makes no difference.
    QTest::newRow("first save from a read-only installation")
        << kOptions << true << QByteArray() << "TimeInterval" << 0
        << QStringList{"TimeInterval=180"};
    // QuietWhenBusy is absent from kOptions and is saved anyway, while Volume below is not saved,
    // so the installation's file alone does not decide which names may be saved.
    QTest::newRow("first save of an option the installation's file leaves to its default")
        << kOptions << false << QByteArray() << "QuietWhenBusy" << 0
        << QStringList{"QuietWhenBusy=180"};
    QTest::newRow("later saves change the user's file")
        << kOptions << true
        << options(option("TimeInterval", "60") + option("RandLocation", "True")) << "TimeInterval"
        << 0 << QStringList{"TimeInterval=180", "RandLocation=True"};
    // A new option goes after those the user's file already holds.
    QTest::newRow("an option the user's file lacks is added")
        << kOptions << false << options(option("RandLocation", "True")) << "TimeInterval" << 0
        << QStringList{"RandLocation=True", "TimeInterval=180"};
    QTest::newRow("a name neither file has is not added")
        << kOptions << false << options(option("RandLocation", "True")) << "Volume" << 0
        << QStringList{"RandLocation=True"};
    QTest::newRow("no installation file at the first save: the person's value is kept")
        << QByteArray() << false << QByteArray() << "TimeInterval" << 0
        << QStringList{"TimeInterval=180"};
    QTest::newRow("malformed user file: error, left whole")
        << kOptions << false << options(option("TimeInterval", "60")) + "<Options/>"
        << "TimeInterval" << 75 << QStringList();
}

void tst_GetData::saveUserOptions()
{
    QFETCH(QByteArray, installed);
    QFETCH(bool, installedReadOnly);
    QFETCH(QByteArray, user);
    QFETCH(QString, name);
    QFETCH(int, error);
    QFETCH(QStringList, userAfter);

    Folder folder;
    const QString installedFile = folder.path(QStringLiteral("options.xml"));
    folder.write(QStringLiteral("options.xml"), installed);
    if (installedReadOnly)
        QVERIFY(QFile::setPermissions(installedFile, QFile::ReadOwner | QFile::ReadGroup));
    QTemporaryDir config;
    // The user's file sits in a VELK folder that does not exist when user is null, so a first save
    // must make the folder too.
    const QString userFile = config.filePath(QStringLiteral("VELK/options.xml"));
    if (!user.isNull()) {
        QVERIFY(QDir(config.path()).mkpath(QStringLiteral("VELK")));
        QFile f(userFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(user);
    }
    RecordingMessageBox messages;
    GetData store(folder.base(), messages, userFile);
    try {
        store.SetOption(name, QStringLiteral("180"));
        QCOMPARE(error, 0);
    } catch (const RuntimeError& e) {
        QCOMPARE(e.number(), error);
        QVERIFY2(!e.detail().isEmpty(), "the error says why");
    }
    QVERIFY(!store.isBusy());
    QVERIFY(messages.shown.isEmpty());
    // The installation's defaults never change.
    QCOMPARE(folder.read(QStringLiteral("options.xml")), installed);

    // After an error the user's file holds its old bytes. When there was no file, reading gives an
    // empty array, which compares equal to the null row value.
    if (error != 0) {
        QFile f(userFile);
        QCOMPARE(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), user);
        return;
    }
    QByteArray utf8;
    pugi::xml_document xml;
    // The saved file is read back with loadXmlFile and itemsNamed, and each Option is listed as
    // name=value in document order.
    QVERIFY(loadXmlFile(userFile, utf8, xml).error.isEmpty());
    QStringList held;
    for (const XmlItem& o : itemsNamed(xml, "Option", kOptionValues))
        held << elementText(o.values[0]) + u'=' + elementText(o.values[1]);
    QCOMPARE(held, userAfter);
    // Only options.xml remains in the user's folder after the save.
    QCOMPARE(QDir(QFileInfo(userFile).path()).entryList(QDir::Files),
             QStringList{QStringLiteral("options.xml")});
}

void tst_GetData::setOptionSurvivesKill_data()
{
    QTest::addColumn<bool>("firstSave");
    QTest::newRow("the user's file rewritten") << false;
    QTest::newRow("the user's file made at the first save") << true;
}

void tst_GetData::setOptionSurvivesKill()
{
    // A child process saves the options and is killed at a random moment, from before its
    // save starts to after it ends; each time the user's file must be the old document or the
    // new one, whole. The moments are spread over the time a child takes to start and save.
    QFETCH(bool, firstSave);
    Folder folder;
    folder.write(QStringLiteral("options.xml"), kOptions);
    QTemporaryDir config;
    const QString userFile = config.filePath(QStringLiteral("VELK/options.xml"));
    RecordingMessageBox messages;

    // The two documents the file may hold: before (none at the first save) and after.
    GetData store(folder.base(), messages, userFile);
    // The first save writes TimeInterval 40. For a rewrite that file becomes the old document; at
    // a first save the old state is no file at all.
    store.SetOption(QStringLiteral("TimeInterval"), QStringLiteral("40"));
    QFile f(userFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = firstSave ? QByteArray() : f.readAll();
    f.close();
    // The second save writes 60, giving the exact bytes a complete save leaves, which each round
    // compares against.
    store.SetOption(QStringLiteral("TimeInterval"), QStringLiteral("60"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray after = f.readAll();
    f.close();

    // The child saves with its own GetData and ends with _exit, which skips unwinding, atexit
    // handlers and static destructors, so the QTemporaryDir objects copied into the child never
    // delete the parent's folders. Exit status 1 marks a save that threw.
    const auto saveInChild = [&] {
        const pid_t child = fork();
        if (child == 0) {
            RecordingMessageBox quiet;
            GetData saver(folder.base(), quiet, userFile);
            try {
                saver.SetOption(QStringLiteral("TimeInterval"), QStringLiteral("60"));
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
        return child;
    };
    // How long a child takes from its start to the end of its save: the longest of a few, so
    // that the moments reach past the end of a save even when later children run slower.
    qint64 childNs = 0;
    for (int sample = 0; sample < 3; ++sample) {
        QElapsedTimer timer;
        timer.start();
        const pid_t timed = saveInChild();
        QVERIFY(timed > 0);
        int sampleStatus = 0;
        QCOMPARE(waitpid(timed, &sampleStatus, 0), timed);
        childNs = std::max(childNs, timer.nsecsElapsed());
    }
    int status = 0;

    // The seed is printed, and taken from VELK_TEST_SEED when set, so that a failure can be
    // repeated.
    bool seeded = false;
    const uint seed = qEnvironmentVariableIntValue("VELK_TEST_SEED", &seeded);
    // The seed is masked to 31 bits so it fits the int that qEnvironmentVariableIntValue returns,
    // and a printed seed can therefore be fed back through VELK_TEST_SEED.
    const uint usedSeed = seeded ? seed : std::random_device{}() & 0x7fffffffu;
    qInfo("seed %u", usedSeed);
    std::mt19937 random(usedSeed);
    // Kill moments run to one and a half times the measured save: with a 20 ms child they fall
    // between 0 and 30 ms, so some land after the save is done.
    const qint64 span = childNs + childNs / 2;
    std::uniform_int_distribution<qint64> moment(0, span);
    constexpr int kRounds = 300;
    int old = 0;
    int fresh = 0;
    for (int round = 0; round < kRounds; ++round) {
        QDir folderOfFile(QFileInfo(userFile).path());
        // Each round starts from the old state: at a first save the whole VELK folder is removed;
        // otherwise the user's file is rewritten with the 40 document.
        if (firstSave) {
            QVERIFY(folderOfFile.removeRecursively());
        } else {
            QFile reset(userFile);
            QVERIFY(reset.open(QIODevice::WriteOnly));
            reset.write(before);
        }
        const qint64 delay = moment(random);
        const pid_t child = saveInChild();
        QVERIFY(child > 0);
        // A slow machine (a sanitizer build) can take more than a second to save.
        timespec pause{time_t(delay / 1000000000), long(delay % 1000000000)};
        // When a signal interrupts nanosleep, it stores the time still left in pause, so the loop
        // sleeps only the remainder.
        while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
        // SIGKILL cannot be caught, so the child stops wherever it is. If the child has already
        // exited, its process ID stays reserved until waitpid, so no other process receives the
        // signal.
        kill(child, SIGKILL);
        QCOMPARE(waitpid(child, &status, 0), child);
        // A killed child did not exit normally and so passes; one that exited with 1 had its
        // SetOption throw.
        QVERIFY2(!WIFEXITED(status) || WEXITSTATUS(status) == 0, "the save itself failed");

        // At the first save the old state is no file at all, not an empty one.
        QFile result(userFile);
        const bool exists = result.exists();
        const QByteArray now = result.open(QIODevice::ReadOnly) ? result.readAll() : QByteArray();
        // Any state other than the old one must be the new document byte for byte; a mix of the
        // two fails, reporting the round and what was left.
        if (firstSave ? !exists : now == before) {
            ++old;
        } else {
            QVERIFY2(
                now == after,
                qPrintable(
                    QStringLiteral("round %1 left: %2").arg(round).arg(QString::fromUtf8(now))));
            ++fresh;
        }
        // The parent's store reads whatever the file now holds, not the value of its own last
        // save: 60 for the new document, 40 for the restored old one, and 30 from the installation
        // when there is no user file.
        QCOMPARE(store.GetOption(QStringLiteral("TimeInterval")),
                 now == after ? QStringLiteral("60")
                 : firstSave  ? QStringLiteral("30")
                              : QStringLiteral("40"));
    }
    // span is in nanoseconds, so dividing by 1000 prints microseconds.
    qInfo("%d kills within %lld us: %d left the old document, %d the new one", kRounds, span / 1000,
          old, fresh);
    // Kills must have landed both before the new document was in place and after, or the
    // loop did not test what it is for.
    QVERIFY2(old > 0, "no kill came before the save was complete");
    QVERIFY2(fresh > 0, "no kill came after the save was complete");
}

void tst_GetData::notRegularFiles_data()
{
    // What stands at the file's place: a FIFO (opening it would wait for a writer for ever), a
    // folder, a link to /dev/zero (reading it would never end) and a file past the size VELK
    // reads. Each is treated as a missing file.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("operation");
    // Four kinds times five operations give twenty rows, named like "fifo, GetOption".
    for (const char* kind : {"fifo", "folder", "zero", "too large"}) {
        for (const char* operation :
             {"loader", "GetOption", "SetOption", "user GetOption", "user SetOption"})
            QTest::addRow("%s, %s", kind, operation) << kind << operation;
    }
}

void tst_GetData::notRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, operation);
    const bool user = operation.startsWith(QLatin1String("user "));
    Folder folder;
    QTemporaryDir config;
    const QString userFile = config.filePath(QStringLiteral("options.xml"));
    // For the user operations the installation holds kOptions and the odd entry stands at the
    // user's file. Otherwise it stands at reminder.xml or at the installation's options.xml.
    if (user)
        folder.write(QStringLiteral("options.xml"), kOptions);
    const QString odd = operation == QLatin1String("loader")
                            ? folder.path(QStringLiteral("reminder.xml"))
                            : (user ? userFile : folder.path(QStringLiteral("options.xml")));
    const QByteArray name = QFile::encodeName(odd);
    if (kind == QLatin1String("fifo")) {
        // mkfifo with mode 0600 makes a named pipe that only the owner can read and write.
        QCOMPARE(mkfifo(name.constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(odd));
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), odd));
    } else {
        // A well-formed file one byte past the limit; sparse, so it costs no disk.
        QFile f(odd);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<Options><Option><OptionName>TimeInterval</OptionName><OptionValue>45"
                "</OptionValue></Option></Options>");
        QVERIFY(f.resize(StoreLimits::fileBytes + 1));
    }

    RecordingMessageBox messages;
    GetData store(folder.base(), messages, user ? userFile : QString());
    int error = 0;
    try {
        // An empty list has UBound() 0. GetOption falls back to the installation's 30 when the
        // user's file is the odd one, and gives an empty string otherwise.
        if (operation == QLatin1String("loader"))
            QCOMPARE(store.LoadReminders().UBound(), 0);
        else if (operation.endsWith(QLatin1String("GetOption")))
            QCOMPARE(store.GetOption(QStringLiteral("TimeInterval")),
                     user ? QStringLiteral("30") : QString());
        else
            store.SetOption(QStringLiteral("TimeInterval"), QStringLiteral("60"));
    } catch (const RuntimeError& e) {
        error = e.number();
    }
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(!store.isBusy());
    const bool tooLarge = kind == QLatin1String("too large");
    // A plain SetOption reports 53, as for a missing file, except for the oversized file, which
    // gives 75.
    if (operation == QLatin1String("SetOption")) {
        // Nothing to save into, and nothing is written over what stands there.
        QCOMPARE(error, tooLarge ? 75 : 53);
    } else if (operation == QLatin1String("user SetOption")) {
        // For the user's file every kind gives 75, and the installation's value still reads 30
        // afterwards.
        QCOMPARE(error, 75);
        QCOMPARE(store.GetOption(QStringLiteral("TimeInterval")), QStringLiteral("30"));
    } else {
        QCOMPARE(error, 0);
    }
    // The link and the folder stay where they were; neither is replaced by a regular file.
    if (kind == QLatin1String("zero"))
        QVERIFY(QFileInfo(odd).isSymLink());
    if (kind == QLatin1String("folder"))
        QVERIFY(QFileInfo(odd).isDir());
}

void tst_GetData::saveStaysSmall_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("error");
    // The option being set comes first, and its value changes from 30 to 60, which keeps the
    // length.
    const QByteArray value = "<OptionValue>30</OptionValue>";
    // Elements nested thousands deep are refused before anything is written.
    QTest::newRow("options nested thousands deep")
        << options("<Option><OptionName>TimeInterval</OptionName>" + value +
                   QByteArray("<x>").repeated(8000) + QByteArray("</x>").repeated(8000) +
                   "</Option>")
        << 75;
    // As deep as VELK reads, many times over: a save that indented each level would write
    // many times the file.
    QTest::newRow("options nested as deep as VELK reads, many times")
        << options("<Option><OptionName>TimeInterval</OptionName>" + value + "</Option>" +
                   ("<Option><OptionName>Pad</OptionName><OptionValue>1</OptionValue>" +
                    QByteArray("<x>").repeated(29) + QByteArray("</x>").repeated(29) + "</Option>")
                       .repeated(300))
        << 0;
}

void tst_GetData::saveStaysSmall()
{
    QFETCH(QByteArray, content);
    QFETCH(int, error);
    Folder folder;
    folder.write(QStringLiteral("options.xml"), content);
    RecordingMessageBox messages;
    GetData store(folder.base(), messages);
    try {
        store.SetOption(QStringLiteral("TimeInterval"), QStringLiteral("60"));
        QCOMPARE(error, 0);
    } catch (const RuntimeError& e) {
        QCOMPARE(e.number(), error);
    }
    const QByteArray after = folder.read(QStringLiteral("options.xml"));
    if (error != 0) {
        QCOMPARE(after, content);
        return;
    }
    // The 100-byte allowance covers the declaration gaining encoding="UTF-8" and its line end;
    // indenting each of the 29 levels in each of the 300 Pad options would go far past it.
    QVERIFY2(after.size() <= content.size() + 100,
             qPrintable(
                 QStringLiteral("%1 bytes written for %2").arg(after.size()).arg(content.size())));
    QCOMPARE(store.GetOption(QStringLiteral("TimeInterval")), QStringLiteral("60"));
}

void tst_GetData::busyWhileBoxIsOpen_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("loader") << "LoadReminders";
    QTest::newRow("GetOption") << "GetOption";
    QTest::newRow("SetOption") << "SetOption";
}

void tst_GetData::busyWhileBoxIsOpen()
{
    QFETCH(QString, operation);
    Folder folder;
    // Every item and option lacks a value, so each operation opens a box.
    folder.write(QStringLiteral("reminder.xml"),
                 document("<Reminder><Num>1</Num><Name>n</Name></Reminder>"));
    folder.write(QStringLiteral("options.xml"),
                 options("<Option><OptionValue>1</OptionValue></Option>"));
    RecordingMessageBox messages;
    GetData store(folder.base(), messages);
    QList<bool> busyDuringBox;
    int refused = 0;
    // duringMessage runs while a box is shown. It records the busy flag and tries a second
    // operation, which must throw.
    messages.duringMessage = [&] {
        busyDuringBox << store.isBusy();
        // A timer that ignored the flag would start a second operation: it is refused.
        try {
            store.GetOption(QStringLiteral("TimeInterval"));
        } catch (const RuntimeError&) {
            ++refused;
        }
    };
    QVERIFY(!store.isBusy());
    // One record comes back with an empty Message. GetOption finds no named option and reads
    // empty, and SetOption returns without an error.
    if (operation == QLatin1String("LoadReminders"))
        QCOMPARE(store.LoadReminders().UBound(), 1);
    else if (operation == QLatin1String("GetOption"))
        QCOMPARE(store.GetOption(QStringLiteral("TimeInterval")), QString());
    else
        store.SetOption(QStringLiteral("TimeInterval"), QStringLiteral("60"));
    // Each operation shows exactly one box, the store is busy while it is open, and exactly one
    // call is refused.
    QCOMPARE(busyDuringBox, QList<bool>{true});
    QCOMPARE(refused, 1);
    QVERIFY(!store.isBusy());
}

// Runs the slots under a QCoreApplication with no GUI; the .moc include supplies the meta-object
// code for the class declared in this file.
QTEST_GUILESS_MAIN(tst_GetData)
#include "tst_getdata.moc"
