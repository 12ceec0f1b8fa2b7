/*
 * Tests the character file reader, the packer, the file lookup, animation sampling and the
 * renderer. Most tests call readCharacterFile, either on sample and broken files under
 * VELK_TEST_DATA or on descriptions built in memory, which are written to a temporary folder
 * beside head.svg. Each failing case checks only the first reported problem: its line and a
 * fragment of its message. packCharacter output is read back and compared with the sample.
 * Renderer tests check alpha against the returned shape and reuse of cached frames.
 */
#include "character/CharacterFile.h"
#include "core/base/RuntimeError.h"
#include "ui/character/CharacterRenderer.h"
#include "ui/character/Timeline.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {
// Builds the path by string-literal concatenation, so VELK_TEST_DATA must expand to a string
// literal at compile time.
QString data(const QString& path)
{
    return QStringLiteral(VELK_TEST_DATA "/") + path;
}
QString sample()
{
    return data(QStringLiteral("sample/character.xml"));
}

// A small character written out line by line, so that every test knows the line of each part:
// the root element is on line 2, `parts` on line 4, `animations` on line 8 and `embedded` on
// line 11.
QByteArray character(const QByteArray& rootAttributes,
                     const QByteArray& parts = R"(<part id="head" svg="head.svg"/>)",
                     const QByteArray& animations = {}, const QByteArray& embedded = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<character format=\"1\" name=\"Limits\" width=\"32\" height=\"32\" " +
           rootAttributes + ">\n<parts>\n" + parts +
           "\n</parts>\n<animations>\n<animation name=\"RestPose\" duration=\"0\"/>\n" +
           animations +
           "\n</animations>\n<states><state name=\"RestPose\" animation=\"RestPose\"/></states>\n" +
           embedded + "\n</character>\n";
}

// Each copy has every "%n" replaced by its index, counting from 0. For example, repeated("<p%n/>",
// 3) gives "<p0/><p1/><p2/>". The copy is made first because replace changes the array in place.
QByteArray repeated(const QByteArray& text, int times)
{
    QByteArray all;
    for (int i = 0; i < times; ++i)
        all += QByteArray(text).replace("%n", QByteArray::number(i));
    return all;
}

QByteArray headPicture()
{
    QFile file(data(QStringLiteral("sample/parts/head.svg")));
    // Returns an empty array when the file can't be opened, so callers then write or embed an
    // empty head.svg.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture of the given size in units.
QByteArray picture(const QByteArray& width, const QByteArray& height)
{
    // Only the declared width and height vary; the viewBox and content stay 10 by 10, so the size
    // checks see just the attributes.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
           "\" viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\"/></svg>";
}

// One <file> of a packed file; `declared` overrides the unpacked length that the block states.
QByteArray embeddedFile(const QByteArray& path, const QByteArray& contents, qint64 declared = -1)
{
    // qCompress puts the unpacked length in the first four bytes, big-endian, ahead of the zlib
    // stream.
    QByteArray block = qCompress(contents, 9);
    // Overwrites that length prefix so the block lies about its size. For example, declared = 1u
    // << 31 writes 2147483648 while the data is one byte. Values above 32 bits would be cut by the
    // quint32 cast.
    if (declared >= 0)
        qToBigEndian(quint32(declared), block.data());
    return "<file path=\"" + path + "\" encoding=\"zlib-base64\">" + block.toBase64() + "</file>";
}

// The <embedded> element of a packed file with head.svg and the given files.
QByteArray packed(const QByteArray& files = {})
{
    // head.svg is always embedded first, so parts naming it resolve from the packed file; extra
    // files follow it.
    return "<embedded>" + embeddedFile("head.svg", headPicture()) + files + "</embedded>";
}

QByteArray nested(int depth)
{
    return repeated(R"(<part id="p%n">)", depth) + repeated("</part>", depth);
}

int partOf(const CharacterModel& model, const QString& id)
{
    // Linear search by id; returns -1 when no part has it, and callers then index with size_t of
    // that value.
    for (size_t i = 0; i < model.parts.size(); ++i)
        if (model.parts[i].id == id)
            return int(i);
    return -1;
}
} // namespace

// QTest runs each private slot as a test; a slot named X_data supplies the rows that X reads with
// QFETCH.
class TestCharacterFile : public QObject {
    Q_OBJECT
private slots:
    void sampleLoads();
    void brokenFiles_data();
    void brokenFiles();
    void limits_data();
    void limits();
    void everyProblemIsListed();
    void loadRaisesWithPlace();
    void packedFileKeepsTheDescriptionAndLoads();
    void lookup_data();
    void lookup();
    void sampling_data();
    void sampling();
    void edges_data();
    void edges();
    void repeatedPosesComeFromTheCache();
};

void TestCharacterFile::sampleLoads()
{
    // The sample is expected to load with no problems at all, not only to produce a model.
    const auto result = readCharacterFile(sample());
    QVERIFY(result.problems.empty());
    const CharacterModel& model = *result.model;
    QCOMPARE(model.width, 64);
    QCOMPARE(model.parts.size(), size_t(5));
    // Parents come before their children, the arm (z = -1) is drawn first.
    QCOMPARE(model.parts[size_t(partOf(model, "mouth"))].parent, partOf(model, "head"));
    // drawOrder holds part indices; the arm comes first because its z of -1 is the lowest in the
    // sample.
    QCOMPARE(model.drawOrder.front(), partOf(model, "arm"));
    QCOMPARE(model.parts[size_t(partOf(model, "mouth"))].looks.size(), size_t(2));
    QCOMPARE(model.stateAnimations("IdlingLevel1"), QStringList{"Idle1_1"});
    QCOMPARE(model.mouth.part, partOf(model, "mouth"));
}

void TestCharacterFile::brokenFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");
    // A line of 0 marks a file that must load; the message column is then unused.
    QTest::newRow("valid") << "valid.xml" << 0 << "";
    QTest::newRow("not XML") << "not-xml.xml" << 5 << "not well-formed";
    QTest::newRow("root") << "wrong-root.xml" << 2 << "must be <character>";
    QTest::newRow("number") << "bad-number.xml" << 2 << "width=\"wide\" is not a number";
    QTest::newRow("range") << "out-of-range.xml" << 2 << "out of range";
    QTest::newRow("typo") << "unknown-attribute.xml" << 4 << "unknown attribute \"rotation\"";
    QTest::newRow("duplicate part") << "duplicate-part.xml" << 5 << "duplicate part id";
    QTest::newRow("missing SVG") << "missing-svg.xml" << 4 << "nothing.svg";
    QTest::newRow("not SVG") << "not-svg.xml" << 4 << "not a loadable SVG";
    QTest::newRow("track part") << "unknown-track-part.xml" << 9 << "unknown part \"hat\"";
    QTest::newRow("look") << "unknown-look.xml" << 10 << "unknown look \"grin\"";
    QTest::newRow("time order") << "keys-back-in-time.xml" << 11 << "goes back in time";
    QTest::newRow("duration") << "short-duration.xml" << 8 << "shorter than its last key";
    QTest::newRow("ease") << "bad-ease.xml" << 9 << "unknown ease";
    QTest::newRow("return") << "unknown-return.xml" << 8 << "unknown return animation";
    QTest::newRow("return cycle") << "return-cycle.xml" << 8 << "come back to it";
    QTest::newRow("duplicate animation") << "duplicate-animation.xml" << 8 << "duplicate animation";
    QTest::newRow("rest pose") << "no-rest-pose.xml" << 9 << "no RestPose";
    QTest::newRow("state") << "unknown-state.xml" << 11 << "unknown state \"Dancing\"";
    QTest::newRow("state animation")
        << "state-unknown-animation.xml" << 11 << "unknown animation \"Appear\"";
    QTest::newRow("mouth") << "mouth-unknown-look.xml" << 12 << "no look \"wide\"";
    QTest::newRow("section") << "missing-section.xml" << 2 << "no <states>";
    QTest::newRow("packed without file") << "not-embedded.xml" << 4 << "is not embedded";
}

void TestCharacterFile::brokenFiles()
{
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(QString, message);
    const auto result = readCharacterFile(data("broken/" + file));
    // Valid rows only check that a model exists; problems are not required to be empty here.
    if (line == 0) {
        QVERIFY(result.model);
        return;
    }
    QVERIFY(!result.model);
    QVERIFY(!result.problems.empty());
    const CharacterProblem& first = result.problems.front();
    // Matches by substring so the wording around the quoted fragment may change; the full message
    // is printed on failure.
    QVERIFY2(first.message.contains(message), qPrintable(first.message));
    QCOMPARE(first.line, line);
}

void TestCharacterFile::limits_data()
{
    // Written as character.xml beside head.svg and, when given, big.svg.
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<QByteArray>("bigPicture");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");
    const QByteArray none;
    const QByteArray key =
        R"(<animation name="A"><track part="head"><key %1/></track></animation>)";
    auto keyWith = [&](const char* attributes) {
        return QByteArray(key).replace("%1", attributes);
    };

    QTest::newRow("within every limit") << character({}) << none << 0 << "";
    // Every number finite and in range: NaN compares false with any bound.
    QTest::newRow("fps NaN") << character(R"(fps="nan")") << none << 2 << "fps=\"nan\" is out of";
    // Replaces the width already in the root, because passing width again through rootAttributes
    // would make a duplicate attribute.
    QTest::newRow("width NaN") << character({}).replace(R"(width="32")", R"(width="NaN")") << none
                               << 2 << "width=\"NaN\" is out of range";
    QTest::newRow("part x NaN") << character({}, R"(<part id="head" svg="head.svg" x="nan"/>)")
                                << none << 4 << "x=\"nan\" is out of range";
    QTest::newRow("part opacity NaN")
        << character({}, R"(<part id="head" svg="head.svg" opacity="nan"/>)") << none << 4
        << "opacity=\"nan\" is out of range";
    QTest::newRow("part z NaN") << character({}, R"(<part id="head" svg="head.svg" z="nan"/>)")
                                << none << 4 << "z=\"nan\" is out of range";
    QTest::newRow("part scale NaN")
        << character({}, R"(<part id="head" svg="head.svg" scale="nan"/>)") << none << 4
        << "scale=\"nan\" is out of range";
    QTest::newRow("key time NaN") << character({}, R"(<part id="head" svg="head.svg"/>)",
                                               keyWith(R"(t="nan")"))
                                  << none << 8 << "t=\"nan\" is out of range";
    QTest::newRow("key rotate NaN")
        << character({}, R"(<part id="head" svg="head.svg"/>)", keyWith(R"(t="0" rotate="nan")"))
        << none << 8 << "rotate=\"nan\" is out of range";
    QTest::newRow("key opacity NaN")
        << character({}, R"(<part id="head" svg="head.svg"/>)", keyWith(R"(t="0" opacity="nan")"))
        << none << 8 << "opacity=\"nan\" is out of range";
    QTest::newRow("duration NaN") << character({}, R"(<part id="head" svg="head.svg"/>)",
                                               R"(<animation name="A" duration="nan"/>)")
                                  << none << 8 << "duration=\"nan\" is out of range";
    QTest::newRow("return-ms NaN") << character({}, R"(<part id="head" svg="head.svg"/>)",
                                                R"(<animation name="A" return-ms="NAN"/>)")
                                   << none << 8 << "return-ms=\"NAN\" is out of range";
    // Whole numbers where the format counts frames, units or milliseconds.
    QTest::newRow("fps not whole")
        << character(R"(fps="29.97")") << none << 2 << "fps=\"29.97\" is not a whole number";
    QTest::newRow("key time not whole")
        << character({}, R"(<part id="head" svg="head.svg"/>)", keyWith(R"(t="0.5")")) << none << 8
        << "t=\"0.5\" is not a whole number";
    // Nesting: 32 parts deep is the limit; the reader stops a deep file before it recurses.
    QTest::newRow("32 parts deep") << character({}, nested(32)) << none << 0 << "";
    QTest::newRow("33 parts deep")
        << character({}, nested(33)) << none << 4 << "nested more than 32 parts deep";
    // Checks that a depth far past the limit gives the same report instead of exhausting the
    // stack.
    QTest::newRow("20000 parts deep")
        << character({}, nested(20000)) << none << 4 << "nested more than 32 parts deep";
    // Attributes on one element: the format needs a handful, and the XML reader's time grows
    // with the square of their number; they are counted before it sees them.
    QTest::newRow("32 attributes")
        << character({}, R"(<part id="head" svg="head.svg"/>)",
                     "<animation name=\"A\" " + repeated(R"(x%n="1" )", 31) + "/>")
        << none << 8 << "unknown attribute \"x0\"";
    // The name plus 31 x attributes make 32 and pass the count, failing instead on x0 being
    // unknown. The name plus 32 make 33, which is over the limit.
    QTest::newRow("33 attributes")
        << character({}, R"(<part id="head" svg="head.svg"/>)",
                     "<animation name=\"A\" " + repeated(R"(x%n="1" )", 32) + "/>")
        << none << 8 << "has 33 attributes, more than the 32";
    // The name plus 160000 attributes. The count check must trip before the XML reader does its
    // quadratic work.
    QTest::newRow("an attribute storm")
        << character({}, R"(<part id="head" svg="head.svg"/>)",
                     "<animation name=\"A\" " + repeated(R"(x%n="1" )", 160000) + "/>")
        << none << 8 << "more than the 32 VELK reads";
    // Counts that the renderer or the checks pay for per item.
    QTest::newRow("parts") << character({}, repeated(R"(<part id="p%n"/>)", 257)) << none << 4
                           << "more than 256 parts";
    // Each look uses big.svg, a 1 by 1 picture, so only the count of 1025 can fail, not picture
    // sizes.
    QTest::newRow("looks") << character({},
                                        "<part id=\"p\">" +
                                            repeated(R"(<look name="l%n" svg="big.svg"/>)", 1025) +
                                            "</part>")
                           << picture("1", "1") << 4 << "more than 1024 looks";
    // 1024 added animations plus the fixed RestPose make 1025, one over the limit.
    QTest::newRow("animations") << character({}, R"(<part id="head" svg="head.svg"/>)",
                                             repeated(R"(<animation name="A%n"/>)", 1024))
                                << none << 8 << "more than 1024 animations";
    QTest::newRow("elements") << character({}, R"(<part id="head" svg="head.svg"/>)",
                                           R"(<animation name="A"><track part="head">)" +
                                               repeated(R"(<key t="0"/>)", 100000) +
                                               "</track></animation>")
                              << none << 8 << "more than 100000 elements";
    // Part pictures: at most twice the frame's larger side (32 here).
    QTest::newRow("picture at the limit")
        << character({}, R"(<part id="head" svg="big.svg"/>)") << picture("64", "64") << 0 << "";
    // The limit is twice the larger frame side: 2 × 32 = 64. A width of 200000 is far past it, and
    // a height of 65 is one past it.
    QTest::newRow("picture too wide") << character({}, R"(<part id="head" svg="big.svg"/>)")
                                      << picture("200000", "10") << 4 << "larger than 64 x 64";
    QTest::newRow("picture too tall") << character({}, R"(<part id="head" svg="big.svg"/>)")
                                      << picture("10", "65") << 4 << "larger than 64 x 64";
    // All looks together: at most 64 frames' area (32 x 32 here); 65 full-frame looks are more.
    QTest::newRow("pictures together")
        << character({}, "<part id=\"p\">" + repeated(R"(<look name="l%n" svg="big.svg"/>)", 65) +
                             "</part>")
        << picture("32", "32") << 4 << "takes the part pictures over 65536 square units";
    // Sizes of the files: the source folder's, the packed file's own and its embedded ones.
    QTest::newRow("source file too large") << character({}, R"(<part id="head" svg="big.svg"/>)")
                                           << picture("10", "10") + QByteArray(3 * 1024 * 1024, ' ')
                                           << 4 << "more than the 2097152 a file may have";
    QTest::newRow("character file too large")
        << character({}) + "<!--" + QByteArray(8 * 1024 * 1024, ' ') + "-->" << none << 0
        << "more than the 8388608 a character file may have";
    QTest::newRow("packed within every limit")
        << character({}, R"(<part id="head" svg="head.svg"/>)", {}, packed()) << none << 0 << "";
    // 3 << 20 is 3145728 bytes of real content, over the 2097152 allowed for one file.
    QTest::newRow("embedded file too large")
        << character({}, R"(<part id="head" svg="head.svg"/>)", {},
                     packed(embeddedFile("big.svg", QByteArray(3 << 20, ' '))))
        << none << 11 << "\"big.svg\" unpacks to 3145728 bytes, more than the 2097152";
    // The content is one byte, but the forged prefix claims 2147483648. The reader reports the
    // claimed size, so it rejects before unpacking.
    QTest::newRow("embedded file declares too much")
        << character({}, R"(<part id="head" svg="head.svg"/>)", {},
                     packed(embeddedFile("big.svg", "x", 1u << 31)))
        << none << 11 << "unpacks to 2147483648 bytes";
    // Claims 1024 bytes but really holds 1 << 20. The mismatch is reported as damage, not as a
    // size.
    QTest::newRow("embedded file longer than declared")
        << character({}, R"(<part id="head" svg="head.svg"/>)", {},
                     packed(embeddedFile("big.svg", QByteArray(1 << 20, ' '), 1024)))
        << none << 11 << "embedded file \"big.svg\" is damaged";
    // Base64 has no '%', so only the path becomes f0.svg … f8.svg. Each file is 2097152 bytes,
    // exactly the per-file limit. Nine of them plus head.svg exceed 16777216 together.
    QTest::newRow("embedded files together too large")
        << character({}, R"(<part id="head" svg="head.svg"/>)", {},
                     packed(repeated(embeddedFile("f%n.svg", QByteArray(2 << 20, ' ')), 9)))
        << none << 11 << "over the 16777216 bytes they may have together";
}

void TestCharacterFile::limits()
{
    QFETCH(QByteArray, description);
    QFETCH(QByteArray, bigPicture);
    QFETCH(int, line);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // Writes one file into the temporary folder and checks that every byte was written.
    auto write = [&](const QString& name, const QByteArray& contents) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
    };
    write(QStringLiteral("character.xml"), description);
    write(QStringLiteral("head.svg"), headPicture());
    // Rows without a big picture leave big.svg absent, so any reference to it would fail as
    // missing.
    if (!bigPicture.isEmpty())
        write(QStringLiteral("big.svg"), bigPicture);

    const auto result = readCharacterFile(dir.filePath(QStringLiteral("character.xml")));
    if (line == 0 && message.isEmpty()) {
        QVERIFY2(result.model,
                 result.problems.empty() ? "" : qPrintable(result.problems.front().message));
        return;
    }
    QVERIFY(!result.model);
    // Failing rows rely on at least one problem being listed.
    const CharacterProblem& first = result.problems.front();
    QVERIFY2(first.message.contains(message), qPrintable(first.message));
    QCOMPARE(first.line, line);
}

void TestCharacterFile::everyProblemIsListed()
{
    const auto result = readCharacterFile(data("broken/two-faults.xml"));
    QCOMPARE(result.problems.size(), size_t(2));
    QCOMPARE(result.problems[0].line, 2);
    QCOMPARE(result.problems[1].line, 7);
}

void TestCharacterFile::loadRaisesWithPlace()
{
    try {
        // loadCharacterFile raises a RuntimeError instead of returning problems. Its detail starts
        // with "file name:line: ".
        loadCharacterFile(data("broken/unknown-look.xml"));
        QFAIL("no error");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.code(), ErrorCode::CharacterError);
        QVERIFY2(e.detail().startsWith("unknown-look.xml:10: "), qPrintable(e.detail()));
    }
    // A number that is not a number, at a known place.
    try {
        loadCharacterFile(data("broken-source/character.xml"));
        QFAIL("no error");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.code(), ErrorCode::CharacterError);
        QVERIFY2(e.detail().startsWith("character.xml:9: <key>: rotate=\"nan\" is out of range"),
                 qPrintable(e.detail()));
    }
    try {
        // A missing file is reported as FileNotFound, not as a CharacterError.
        loadCharacterFile(data("broken/none.xml"));
        QFAIL("no error");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.code(), ErrorCode::FileNotFound);
    }
}

void TestCharacterFile::packedFileKeepsTheDescriptionAndLoads()
{
    QTemporaryDir dir;
    const QString packed = dir.filePath("Sample.acs");
    // packCharacter returns its problems; an empty list means the pack was written.
    QVERIFY(packCharacter(data("sample"), packed).empty());

    // The packed file starts with the description unchanged, so reported lines match it.
    QFile source(sample());
    QFile out(packed);
    QVERIFY(source.open(QIODevice::ReadOnly) && out.open(QIODevice::ReadOnly));
    const QByteArray description = source.readAll();
    const QByteArray text = out.readAll();
    // The comparison stops before the last closing tag, because packing inserts the embedded files
    // there.
    const qsizetype close = description.lastIndexOf("</character>");
    QVERIFY(text.startsWith(description.left(close)));

    // It loads on its own, without the part files beside it.
    const auto result = readCharacterFile(packed);
    QVERIFY(result.model);
    const auto original = readCharacterFile(sample()).model;
    QCOMPARE(result.model->parts.size(), original->parts.size());
    QCOMPARE(result.model->animations.size(), original->animations.size());
    // Parts and looks are compared by index, so packing must keep their order and each look's svg
    // contents.
    for (size_t p = 0; p < original->parts.size(); ++p)
        for (size_t l = 0; l < original->parts[p].looks.size(); ++l)
            QCOMPARE(result.model->parts[p].looks[l].svg, original->parts[p].looks[l].svg);

    // A damaged embedded file is reported, not drawn as nothing.
    QByteArray damaged = text;
    // The opening tag is 23 characters long, so this keeps the first base64 character and
    // overwrites the next eight. They cover bytes 0 to 6 of the block: the length prefix, the zlib
    // header and one data byte.
    damaged.replace(damaged.indexOf("encoding=\"zlib-base64\">") + 24, 8, "AAAAAAAA");
    QFile broken(dir.filePath("Damaged.acs"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(damaged);
    broken.close();
    QVERIFY(!readCharacterFile(broken.fileName()).model);

    // A broken source is not packed, and says where: its description, at the broken key.
    QString where;
    // where receives the path of the description that has problems, here
    // broken-source/character.xml.
    const auto problems = packCharacter(data("broken-source"), dir.filePath("x.acs"), &where);
    QVERIFY(!problems.empty());
    QCOMPARE(where, QDir(data("broken-source")).filePath("character.xml"));
    QCOMPARE(problems.front().line, 9);
    QVERIFY2(problems.front().message.contains("rotate=\"nan\" is out of range"),
             qPrintable(problems.front().message));
    // A failed pack leaves no output file behind.
    QVERIFY(!QFile::exists(dir.filePath("x.acs")));
}

void TestCharacterFile::lookup_data()
{
    QTest::addColumn<QString>("placed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("base folder") << "Sample.acs"
                                 << "Sample.acs";
    QTest::newRow("characters folder") << "characters/Sample.acs"
                                       << "characters/Sample.acs";
    QTest::newRow("both: base first") << "both"
                                      << "Sample.acs";
    QTest::newRow("neither") << ""
                             << "";
}

void TestCharacterFile::lookup()
{
    QFETCH(QString, placed);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("characters");
    // "both" puts copies in the base folder and in characters/, and an empty value puts none.
    const QStringList where = placed == "both" ? QStringList{"Sample.acs", "characters/Sample.acs"}
                              : placed.isEmpty() ? QStringList{}
                                                 : QStringList{placed};
    for (const QString& file : where)
        QVERIFY(QFile::copy(sample(), dir.filePath(file)));
    // The base folder is searched before characters/. The result uses native separators, and is an
    // empty QString when nothing is found.
    const QString found = findCharacterFile(dir.path(), "Sample.acs");
    QCOMPARE(found,
             expected.isEmpty() ? QString() : QDir::toNativeSeparators(dir.filePath(expected)));
}

void TestCharacterFile::sampling_data()
{
    QTest::addColumn<QString>("animation");
    QTest::addColumn<int>("t");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("channel");
    QTest::addColumn<double>("expected");
    // Channels index the inner array of a Pose, so the enum value is passed as an int column.
    const int rotate = int(Channel::Rotate);
    QTest::newRow("rest before the first key") << "Wave" << 0 << "arm" << rotate << -20.0;
    // -117.5 is three quarters of the way from -20 to -150 (-20 + 0.75 × -130), beyond the halfway
    // a linear blend would give at 75 of 150.
    QTest::newRow("eased out from rest") << "Wave" << 75 << "arm" << rotate << -117.5;
    QTest::newRow("on a key") << "Wave" << 150 << "arm" << rotate << -150.0;
    QTest::newRow("in-out midway") << "Wave" << 225 << "arm" << rotate << -135.0;
    QTest::newRow("held after the last key") << "Wave" << 600 << "arm" << rotate << -150.0;
    QTest::newRow("untouched part at rest") << "Wave" << 300 << "head" << rotate << 0.0;
    QTest::newRow("key at zero") << "Show" << 0 << "body" << int(Channel::Sx) << 0.2;
    // A discrete channel keeps the earlier value up to 149 and switches exactly at the key time of
    // 150.
    QTest::newRow("discrete holds") << "Blink" << 149 << "lids" << int(Channel::Visible) << 1.0;
    QTest::newRow("discrete switches on time")
        << "Blink" << 150 << "lids" << int(Channel::Visible) << 0.0;
    QTest::newRow("offset") << "Idle1_1" << 100 << "body" << int(Channel::Dy) << -1.5;
}

void TestCharacterFile::sampling()
{
    QFETCH(QString, animation);
    QFETCH(int, t);
    QFETCH(QString, part);
    QFETCH(int, channel);
    QFETCH(double, expected);
    const auto model = readCharacterFile(sample()).model;
    const Pose pose = sampleAnimation(*model, *model->animation(animation), t);
    // Pose is indexed first by part index, then by channel.
    QCOMPARE(pose[size_t(partOf(*model, part))][channel], expected);
}

void TestCharacterFile::edges_data()
{
    QTest::addColumn<bool>("solid");
    QTest::newRow("shaped window") << true;
    QTest::newRow("compositing") << false;
}

void TestCharacterFile::edges()
{
    QFETCH(bool, solid);
    const auto model = readCharacterFile(sample()).model;
    // At scale 1.0 the image matches the sample's 64 by 64 frame.
    CharacterRenderer renderer(model, 1.0,
                               solid ? CharacterRenderer::Edges::Solid
                                     : CharacterRenderer::Edges::Translucent);
    const CharacterFrame frame = renderer.render(model->restPose());
    QCOMPARE(frame.image.size(), QSize(64, 64));
    int soft = 0;
    int inside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int alpha = qAlpha(frame.image.pixel(x, y));
            const bool inShape = frame.shape.contains(QPoint(x, y));
            inside += inShape;
            soft += alpha > 0 && alpha < 255;
            if (solid) {
                // No half-transparent pixel: on a window without compositing it would show
                // a dark fringe. Outside the shape nothing is drawn.
                QCOMPARE(alpha, inShape ? 255 : 0);
            } else if (alpha >= 8) {
                QVERIFY(inShape);
            }
        }
    // Rules out an empty or tiny shape, which would pass the per-pixel checks trivially.
    QVERIFY(inside > 500);
    // Half-transparent pixels must appear only with translucent edges.
    QCOMPARE(soft > 0, !solid);
    // The corners of the frame are empty: no box around the character.
    QVERIFY(!frame.shape.contains(QPoint(0, 0)));
    QVERIFY(!frame.shape.contains(QPoint(63, 0)));
}

void TestCharacterFile::repeatedPosesComeFromTheCache()
{
    const auto model = readCharacterFile(sample()).model;
    // A scale of 2.0 doubles the image to 128 by 128.
    CharacterRenderer renderer(model, 2.0, CharacterRenderer::Edges::Translucent);
    const qint64 first = renderer.render(model->restPose()).image.cacheKey();
    Pose moved = model->restPose();
    moved[0][int(Channel::Dx)] = 3;
    const QImage shifted = renderer.render(moved).image;
    QCOMPARE(shifted.size(), QSize(128, 128)); // drawn at the device pixel ratio
    // An unchanged cacheKey shows that the second rest-pose render returned the same cached image,
    // not a redrawn one.
    QCOMPARE(renderer.render(model->restPose()).image.cacheKey(), first);
    // Two distinct poses have been drawn: the rest pose and the one shifted by 3 on Dx.
    QCOMPARE(renderer.cachedFrames(), 2);
    // A mouth override is a different frame.
    QVERIFY(renderer.render(model->restPose(), 1).image.cacheKey() != first);
}

// QTEST_MAIN builds the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is defined in this file.
QTEST_MAIN(TestCharacterFile)
#include "tst_character_file.moc"
