/*
 * Runs the built content tool as a separate process against temporary folders and checks its two
 * commands. dump prints the loaded exercises, reminders, steps, animations, options, messages and
 * any error as one JSON object; check prints one warning or error line per problem. Each test
 * starts from the map of cleanFolder, alters it with changed, writes it with writeFolder into a
 * QTemporaryDir, and starts the tool there with runTool. Output is compared whole: dump against
 * cleanDump with some keys replaced, check line by line, and both by exit code. --user names an
 * extra options file, and argument mistakes end with exit code 2.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// velk-content run as a program on small content folders, as an author would run it.
class tst_VelkContent : public QObject {
    Q_OBJECT

private slots:
    void dump_data();
    void dump();
    void dumpKeepsReadingOrder();
    void dumpOfAnotherFolder();
    void check_data();
    void check();
    void checkUserFile_data();
    void checkUserFile();
    void dumpUserFile();
    void usage();
};

namespace {

using Files = QMap<QString, QByteArray>;

// A 1 x 1 GIF.
const QByteArray kPicture = QByteArray::fromHex(
    "47494638396101000100f00000ffffff00000021f90400000000002c00000000010001000002024401003b");

// A content folder in which check finds nothing: the five data files and one picture for each Name
// and Image they give. Exercise 2's instructions hold quotes, so dump's JSON escaping is
// exercised; options set only TimeInterval, AutoDisplayInstructions and RandLocation, and dump
// shows the rest as empty strings.
Files cleanFolder()
{
    Files files;
    files[QStringLiteral("data/exercise.xml")] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Exercises>\n"
        "  <Exercise><Num>1</Num><Name>t1.gif</Name><Instructions>Turn your head.</Instructions>"
        "<Category>1</Category><Image>neck.gif</Image></Exercise>\n"
        "  <Exercise><Num>2</Num><Name>t2.gif</Name><Instructions>Roll \"both\" "
        "arms.</Instructions>"
        "<Category>2</Category><Image>arms.gif</Image></Exercise>\n"
        "</Exercises>\n";
    files[QStringLiteral("data/reminder.xml")] =
        "<Reminders><Reminder><Num>1</Num><Name>Back</Name><Message>Sit back.</Message>"
        "</Reminder></Reminders>\n";
    files[QStringLiteral("data/workstation.xml")] =
        "<Steps><Workstation><Name>s1.gif</Name><Description>Chair</Description>"
        "<Image>chair.gif</Image></Workstation></Steps>\n";
    files[QStringLiteral("data/animations.xml")] =
        "<Sets><Animation><AnimationID>1</AnimationID><StartAnimation>Wave</StartAnimation>"
        "<EndAnimation>Bow</EndAnimation><IdleAnimation1>I1</IdleAnimation1>"
        "<IdleAnimation2>I2</IdleAnimation2></Animation></Sets>\n";
    files[QStringLiteral("data/options.xml")] =
        "<Options>\n"
        "<Option><OptionName>TimeInterval</OptionName><OptionValue>30</OptionValue></Option>\n"
        "<Option><OptionName>AutoDisplayInstructions</OptionName><OptionValue>False</OptionValue>"
        "</Option>\n"
        "<Option><OptionName>RandLocation</OptionName><OptionValue>True</OptionValue></Option>\n"
        "</Options>\n";
    // Pictures go under images/, the folder check looks in, as its message for gone.gif shows.
    for (const char* picture : {"t1.gif", "t2.gif", "neck.gif", "arms.gif", "s1.gif", "chair.gif"})
        files[QStringLiteral("images/") + QLatin1String(picture)] = kPicture;
    return files;
}

// The clean folder with some files replaced; a null content removes the file.
Files changed(const Files& changes)
{
    Files files = cleanFolder();
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        // isNull, not isEmpty: QByteArray() removes the file, while empty but non-null content
        // would still be written as a zero-length file.
        if (it.value().isNull())
            files.remove(it.key());
        else
            files[it.key()] = it.value();
    }
    return files;
}

// exitCode stays -1 when the tool does not finish, which no row expects, and out stays empty.
struct Run {
    int exitCode = -1;
    QByteArray out;
};

// Runs the tool with the folder as its working directory, so the relative paths in its messages
// start at data/ or images/.
Run runTool(const QTemporaryDir& dir, const QStringList& args)
{
    QProcess tool;
    tool.setWorkingDirectory(dir.path());
    // VELK_CONTENT_TOOL is a compile definition holding the tool's path; each call starts a fresh
    // process.
    tool.start(QStringLiteral(VELK_CONTENT_TOOL), args);
    Run run;
    // Waits at most 30 seconds; after a timeout a dump test also fails when it parses the empty
    // output.
    if (!tool.waitForFinished(30000))
        return run;
    run.exitCode = tool.exitCode();
    // Only standard output is kept, and both the JSON of dump and the lines of check are read from
    // it.
    run.out = tool.readAllStandardOutput();
    return run;
}

// Makes each file's folders first, then writes it; the first file that cannot be opened or is
// written short makes it return false, which callers turn into a failure with QVERIFY.
bool writeFolder(const QTemporaryDir& dir, const Files& files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = dir.filePath(it.key());
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

// The expected dump of cleanFolder: categories 1 and 2 appear as their body area names, options
// carry all nine keys with empty strings for those the file omits, messages is empty and error is
// null.
QJsonObject cleanDump()
{
    return QJsonDocument::fromJson(R"({
        "exercises": [
            {"ID": 1, "Name": "t1.gif", "Instructions": "Turn your head.", "Category": "Neck",
             "Image": "neck.gif"},
            {"ID": 2, "Name": "t2.gif", "Instructions": "Roll \"both\" arms.",
             "Category": "Upper Back & Arms", "Image": "arms.gif"}],
        "reminders": [{"ID": 1, "Name": "Back", "Message": "Sit back."}],
        "steps": [{"Name": "s1.gif", "Description": "Chair", "Image": "chair.gif"}],
        "animations": [{"ID": 1, "StartAni": "Wave", "EndAni": "Bow", "IdleAni1": "I1",
                        "IdleAni2": "I2"}],
        "options": {"TimeInterval": "30", "QuietWhenBusy": "", "NaturalBreakMinutes": "",
                    "AutoDisplayInstructions": "False", "RandLocation": "True", "HistoryDays": "",
                    "Language": "", "WorkingHours": "", "LaterMinutes": ""},
        "messages": [],
        "error": null})")
        .object();
}

} // namespace

void tst_VelkContent::dump_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<int>("exitCode");
    // Keys of the clean dump that differ, with their expected values.
    QTest::addColumn<QJsonObject>("differences");

    QTest::newRow("clean folder") << cleanFolder() << 0 << QJsonObject();

    // The error names its number and description, its place by file, record and element, and the
    // offending text; here the missing Num is read as empty text, which is not a number, so
    // loading stops with exit code 1.
    const QJsonObject reminderError{{"number", 13},
                                    {"description", "Type mismatch"},
                                    {"where", "data/reminder.xml, Reminder 1, element Num"},
                                    {"detail", "\"\" is not a number"}};
    // Loading stops as start-up would: the exercises were complete, nothing after them was read.
    QTest::newRow("stops on an error")
        << changed({{"data/reminder.xml",
                     "<R><Reminder><Name>Back</Name><Message>m</Message></Reminder></R>"}})
        << 1
        << QJsonObject{{"reminders", QJsonArray()},
                       {"steps", QJsonArray()},
                       {"animations", QJsonArray()},
                       {"options", QJsonObject()},
                       {"messages", QJsonArray{"NO NODE FOUND!"}},
                       {"error", reminderError}};
    // The workstation file is removed and gives no steps, an Animation with only its ID gives
    // empty names, and options keep only TimeInterval; loading still succeeds with exit code 0.
    QTest::newRow("boxes in order, missing files empty")
        << changed({{"data/workstation.xml", QByteArray()},
                    {"data/animations.xml", "<A><Animation><AnimationID>1</AnimationID>"
                                            "</Animation></A>"},
                    {"data/options.xml", "<Options><Option><OptionName>TimeInterval</OptionName>"
                                         "<OptionValue>30</OptionValue></Option></Options>"}})
        << 0
        << QJsonObject{{"steps", QJsonArray()},
                       {"animations", QJsonArray{QJsonObject{{"ID", 1},
                                                             {"StartAni", ""},
                                                             {"EndAni", ""},
                                                             {"IdleAni1", ""},
                                                             {"IdleAni2", ""}}}},
                       {"options", QJsonObject{{"TimeInterval", "30"},
                                               {"QuietWhenBusy", ""},
                                               {"NaturalBreakMinutes", ""},
                                               {"AutoDisplayInstructions", ""},
                                               {"RandLocation", ""},
                                               {"HistoryDays", ""},
                                               {"Language", ""},
                                               {"WorkingHours", ""},
                                               {"LaterMinutes", ""}}},
                       {"messages", QJsonArray{"NO NODE FOUND!", "NO NODE FOUND!", "NO NODE FOUND!",
                                               "NO NODE FOUND!"}}};
}

void tst_VelkContent::dump()
{
    QFETCH(Files, files);
    QFETCH(int, exitCode);
    QFETCH(QJsonObject, differences);

    QTemporaryDir dir;
    QVERIFY(writeFolder(dir, files));
    const Run run = runTool(dir, {QStringLiteral("dump")});
    // The exit code is checked before the output is parsed.
    QCOMPARE(run.exitCode, exitCode);
    QJsonParseError parseError{};
    const QJsonDocument output = QJsonDocument::fromJson(run.out, &parseError);
    // On a parse failure the raw output is printed with the test failure.
    QVERIFY2(parseError.error == QJsonParseError::NoError, run.out.constData());
    QJsonObject expected = cleanDump();
    // Each key in differences replaces the whole value under it, so a row must give the full
    // reminders array or options object, not only the changed field.
    for (auto it = differences.begin(); it != differences.end(); ++it)
        expected[it.key()] = it.value();
    QCOMPARE(output.object(), expected);
}

// Checks byte positions in the raw output because QJsonObject keeps its keys sorted and cannot
// show their order. Each listed key, the top-level ones and then the option names, must appear
// after the one before it.
void tst_VelkContent::dumpKeepsReadingOrder()
{
    QTemporaryDir dir;
    QVERIFY(writeFolder(dir, cleanFolder()));
    const QByteArray out = runTool(dir, {QStringLiteral("dump")}).out;
    // Starting at -1 lets a key found at position 0 pass, while a key that is absent gets -1 from
    // indexOf and fails.
    qsizetype last = -1;
    for (const char* key :
         {"\"exercises\"", "\"reminders\"", "\"steps\"", "\"animations\"", "\"options\"",
          "\"TimeInterval\"", "\"QuietWhenBusy\"", "\"NaturalBreakMinutes\"",
          "\"AutoDisplayInstructions\"", "\"RandLocation\"", "\"HistoryDays\"", "\"Language\"",
          "\"messages\"", "\"error\""}) {
        const qsizetype at = out.indexOf(key);
        QVERIFY2(at > last, key);
        last = at;
    }
    // Within the first exercise, ID is written before Name.
    QVERIFY(out.indexOf("\"ID\"") < out.indexOf("\"Name\""));
}

// With the folder given as an argument, the tool is started from another folder, and the error's
// location then carries that folder's full path instead of data/.
void tst_VelkContent::dumpOfAnotherFolder()
{
    QTemporaryDir dir;
    // A lone exercise with category 9 must stop loading; the test expects exit code 1 and error
    // number 9 at Exercise 1, element Category.
    QVERIFY(writeFolder(dir, changed({{"data/exercise.xml", "<E><Exercise><Num>1</Num><Category>9"
                                                            "</Category></Exercise></E>"}})));
    QTemporaryDir elsewhere;
    const Run run = runTool(elsewhere, {QStringLiteral("dump"), dir.path()});
    QCOMPARE(run.exitCode, 1);
    const QJsonObject error = QJsonDocument::fromJson(run.out).object()[u"error"].toObject();
    QCOMPARE(error[u"number"].toInt(), 9);
    QCOMPARE(error[u"where"].toString(),
             dir.filePath(QStringLiteral("data/exercise.xml")) + ", Exercise 1, element Category");
}

void tst_VelkContent::check_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");

    // A clean folder gives no lines at all and exit code 0.
    QTest::newRow("clean folder") << cleanFolder() << 0 << QStringList();
    // A translation that matches by Num in its own order and gives only words is silent; steps
    // match by position, so one Workstation with a Description covers the single English step.
    QTest::newRow("a complete translation, in its own order")
        << changed({{"data/de/exercise.xml",
                     "<E><Exercise><Num>2</Num><Instructions>Arme.</Instructions>"
                     "<Category>2</Category></Exercise><Exercise><Num>1</Num><Instructions>Kopf."
                     "</Instructions><Category>1</Category></Exercise></E>\n"},
                    {"data/de/reminder.xml",
                     "<R><Reminder><Num>1</Num><Message>Zurück.</Message></Reminder></R>\n"},
                    {"data/de/workstation.xml",
                     "<S><Workstation><Description>Stuhl</Description></Workstation></S>\n"}})
        << 0 << QStringList();
    QTest::newRow("a translation whose records do not match")
        << changed({{"data/de/exercise.xml",
                     "<E>\n"
                     "<Exercise><Num>2</Num><Instructions>Arme.</Instructions><Category>3"
                     "</Category></Exercise>\n"
                     "<Exercise><Num>7</Num><Instructions>Extra.</Instructions></Exercise>\n"
                     "<Exercise><Num>x</Num><Instructions>?</Instructions></Exercise>\n"
                     "</E>\n"},
                    {"data/de/workstation.xml",
                     "<S>\n<Workstation><Name>s1.gif</Name></Workstation>\n"
                     "<Workstation><Description>Mehr</Description></Workstation>\n</S>\n"}})
        << 0
        << QStringList{"data/de/exercise.xml:4: warning: Exercise 3: Num does not convert: VELK "
                       "cannot match it to an English record and never shows it",
                       "data/de/exercise.xml: warning: Exercise with Num 1 (data/exercise.xml, "
                       "line 3) is not translated: VELK shows it in English",
                       "data/de/exercise.xml:2: warning: Exercise with Num 2: Category 3 differs "
                       "from the English file's 2 (line 4): VELK files it under the English one",
                       "data/de/exercise.xml:3: warning: Exercise with Num 7 is not in the "
                       "English file: VELK never shows it",
                       "data/de/reminder.xml: warning: the translation into de has no "
                       "reminder.xml: VELK shows it in English",
                       "data/de/workstation.xml:2: warning: Workstation 1 has no Description: "
                       "VELK shows the English one",
                       "data/de/workstation.xml:3: warning: Workstation 2 is not in the English "
                       "file: VELK never shows it"};
    // Values are read anywhere inside their item, and an item inside an item is one too.
    QTest::newRow("values in wrappers, items inside items")
        << changed({{"data/exercise.xml",
                     "<E>\n<Exercise><Head><Num>1</Num><Name>t1.gif</Name></Head>\n"
                     "<Body><Instructions>x</Instructions><Category>1</Category></Body>"
                     "<Image>neck.gif</Image>\n"
                     "<Exercise><Num>2</Num><Name>t2.gif</Name><Instructions>y</Instructions>"
                     "<Category>2</Category><Image>gone.gif</Image></Exercise></Exercise>\n</E>\n"},
                    {"data/options.xml",
                     "<Options>\n"
                     "<Option><OptionName>TimeInterval</OptionName><OptionValue>30</OptionValue>"
                     "</Option>\n"
                     "<Option><x><OptionName>AutoDisplayInstructions</OptionName></x><x>"
                     "<OptionValue>maybe</OptionValue></x></Option>\n"
                     "<Option><OptionName>RandLocation</OptionName><OptionValue>True"
                     "</OptionValue></Option>\n</Options>\n"}})
        << 1
        << QStringList{"data/exercise.xml:4: error: Exercise 2: Image names picture "
                       "\"gone.gif\", which is missing (images/gone.gif)",
                       "data/options.xml:3: error: option \"AutoDisplayInstructions\" = \"maybe\" "
                       "does not convert: Type mismatch (\"maybe\" is neither True, False nor a "
                       "number)"};
    // Num 1.4 is read as 1, so the second reminder shares the first's identifier, which is only a
    // warning.
    QTest::newRow("only warnings")
        << changed({{"data/reminder.xml",
                     "<R>\n<Reminder><Num>1</Num><Name>a</Name><Message>m</Message></Reminder>\n"
                     "<Reminder><Num>1.4</Num><Name>b</Name><Message>m</Message></Reminder>\n"
                     "</R>\n"}})
        << 0
        << QStringList{"data/reminder.xml:3: warning: Reminder 2: Num 1 is also the identifier "
                       "of Reminder 1 (line 2); a use of either counts for both"};
    // Three files break XML in three ways; each gets one error naming the line where parsing
    // stopped, and that file is then read as empty.
    QTest::newRow("not well-formed XML")
        << changed({{"data/reminder.xml",
                     "<R><Reminder><Num>1</Num><Name>a</Name><Message>m</Message></Reminder></R>\n"
                     "<R/>\n"},
                    {"data/workstation.xml",
                     "<S>\n<Workstation><Name>s1.gif</Name><Description>Sit&nbsp;up"
                     "</Description><Image>chair.gif</Image></Workstation></S>\n"},
                    {"data/animations.xml",
                     "<A>\n\n<Animation id=\"1\" id=\"2\"><AnimationID>1</AnimationID>"
                     "</Animation></A>"}})
        << 1
        << QStringList{"data/reminder.xml:2: error: not well-formed XML: a second root element; "
                       "VELK reads the file as empty",
                       "data/workstation.xml:2: error: not well-formed XML: a reference to the "
                       "undeclared entity &nbsp;; VELK reads the file as empty",
                       "data/animations.xml:3: error: not well-formed XML: attribute id appears "
                       "twice in one tag; VELK reads the file as empty"};
    const auto interval = [](const QByteArray& minutes) {
        return "<Options>\n"
               "<Option><OptionName>TimeInterval</OptionName><OptionValue>" +
               minutes +
               "</OptionValue></Option>\n"
               "<Option><OptionName>AutoDisplayInstructions</OptionName><OptionValue>False"
               "</OptionValue></Option>\n"
               "<Option><OptionName>RandLocation</OptionName><OptionValue>True</OptionValue>"
               "</Option>\n"
               "</Options>\n";
    };
    // 0, -20 and 0.5 are all refused as under the shortest interval of 1 minute, so a fraction
    // below it fails like zero or a negative.
    for (const char* minutes : {"0", "-20", "0.5"}) {
        QTest::addRow("TimeInterval %s", minutes)
            << changed({{"data/options.xml", interval(minutes)}}) << 1
            << QStringList{QStringLiteral("data/options.xml:2: error: option \"TimeInterval\" = "
                                          "\"%1\" is refused: Invalid procedure call or "
                                          "argument (a reminder interval of %1 minutes is under "
                                          "the shortest VELK accepts, 1 minute)")
                               .arg(QLatin1String(minutes))};
    }
    const auto language = [](const QByteArray& code) {
        return "<Options>\n"
               "<Option><OptionName>TimeInterval</OptionName><OptionValue>30</OptionValue>"
               "</Option>\n"
               "<Option><OptionName>AutoDisplayInstructions</OptionName><OptionValue>False"
               "</OptionValue></Option>\n"
               "<Option><OptionName>RandLocation</OptionName><OptionValue>True</OptionValue>"
               "</Option>\n"
               "<Option><OptionName>Language</OptionName><OptionValue>" +
               code + "</OptionValue></Option>\n</Options>\n";
    };
    // de is a language the program knows, fr_CA is a region of another, en and an empty value mean
    // English; all four pass silently.
    for (const char* code : {"de", "fr_CA", "en", ""})
        QTest::addRow("Language %s", code)
            << changed({{"data/options.xml", language(code)}}) << 0 << QStringList{};
    // An unknown language is only a warning, and the message lists the languages offered instead.
    QTest::newRow("Language VELK does not speak")
        << changed({{"data/options.xml", language("pt_BR")}}) << 0
        << QStringList{"data/options.xml:5: warning: option \"Language\" = \"pt_BR\" is no "
                       "language VELK speaks (de, fr, es): VELK shows English"};
    // Longer than the dialog offers, but an interval the schedule handles.
    QTest::newRow("TimeInterval of two days")
        << changed({{"data/options.xml", interval("2880")}}) << 0
        << QStringList{"data/options.xml:2: warning: option \"TimeInterval\" = 2880 lies outside "
                       "20 to 180, the values the options dialog offers"};
    // 1 minute is the smallest accepted interval, so it passes, but it lies under what the dialog
    // offers and warns like 2880.
    QTest::newRow("TimeInterval of one minute")
        << changed({{"data/options.xml", interval("1")}}) << 0
        << QStringList{"data/options.xml:2: warning: option \"TimeInterval\" = 1 lies outside 20 "
                       "to 180, the values the options dialog offers"};
    // Every kind of problem at once. neck.gif exists but is text, so it cannot be read; 40000
    // overflows the range -32768 to 32767; Category 0 only warns while 4 and "two" are errors. The
    // files are reported in the order exercise, reminder, workstation, animations, options.
    QTest::newRow("everything wrong at once")
        << changed({{"data/exercise.xml",
                     "<E>\n"
                     "<Exercise><Num>1</Num><Name>t1.gif</Name><Instructions>x</Instructions>\n"
                     "  <Category>4</Category><Image>neck.gif</Image></Exercise>\n"
                     "<Exercise><Num>40000</Num><Name>gone.gif</Name><Instructions>x"
                     "</Instructions><Category>0</Category></Exercise>\n"
                     "<Exercise><Num>3</Num><Name></Name><Instructions>x</Instructions>"
                     "<Category>two</Category><Image>arms.gif</Image></Exercise>\n"
                     "</E>\n"},
                    {"images/neck.gif", "not a picture"},
                    {"data/reminder.xml", "<R>\n<Reminder><Num>1</Num>\n</R>\n"},
                    {"data/workstation.xml", QByteArray()},
                    {"data/animations.xml", "<A/>"},
                    {"data/options.xml",
                     "<Options>\n"
                     "<Option><OptionName>TimeInterval</OptionName><x><OptionValue>30"
                     "</OptionValue></x></Option>\n"
                     "<Option><OptionName>AutoDisplayInstructions</OptionName>"
                     "<OptionValue>perhaps</OptionValue></Option>\n"
                     "<Option><OptionValue>1</OptionValue></Option>\n"
                     "</Options>\n"}})
        << 1
        << QStringList{
               "data/exercise.xml:3: error: Exercise 1: Category 4 is none of 0, 1, 2 and 3: "
               "VELK stops with Subscript out of range",
               "data/exercise.xml:3: error: Exercise 1: Image names picture \"neck.gif\", which "
               "cannot be read: Unsupported image format",
               "data/exercise.xml:4: error: Exercise 2: Num \"40000\": VELK stops with Overflow "
               "(\"40000\" is outside -32768 to 32767)",
               "data/exercise.xml:4: error: Exercise 2: Name names picture \"gone.gif\", which "
               "is missing (images/gone.gif)",
               "data/exercise.xml:4: warning: Exercise 2: Category 0 gives no body area",
               "data/exercise.xml:4: error: Exercise 2: element Image is missing: VELK shows "
               "\"NO NODE FOUND!\"",
               "data/exercise.xml:5: error: Exercise 3: Name names no picture",
               "data/exercise.xml:5: error: Exercise 3: Category \"two\": VELK stops with Type "
               "mismatch (\"two\" is not a number)",
               "data/reminder.xml:3: error: not well-formed XML: end tag R does not match start "
               "tag Reminder; VELK reads the file as empty",
               "data/workstation.xml: error: the file is missing; VELK reads it as empty",
               "data/animations.xml: warning: no Animation element: the list is empty",
               "data/options.xml:4: error: Option 3: element OptionName is missing: VELK shows "
               "\"NO NODE FOUND!\" at every option read",
               "data/options.xml:2: error: option \"TimeInterval\": OptionValue is not directly "
               "inside its Option: the options dialog cannot save it",
               "data/options.xml:3: error: option \"AutoDisplayInstructions\" = \"perhaps\" does "
               "not convert: Type mismatch (\"perhaps\" is neither True, False nor a number)",
               "data/options.xml: error: option \"RandLocation\" is missing: VELK has no default "
               "for it"};
    // The options that have defaults may be absent or empty; a value must still convert.
    QTest::newRow("options with defaults")
        << changed({{"data/options.xml",
                     "<Options>\n"
                     "<Option><OptionName>TimeInterval</OptionName><OptionValue>30</OptionValue>"
                     "</Option>\n"
                     "<Option><OptionName>AutoDisplayInstructions</OptionName>"
                     "<OptionValue>False</OptionValue></Option>\n"
                     "<Option><OptionName>RandLocation</OptionName><OptionValue>False"
                     "</OptionValue></Option>\n"
                     "<Option><OptionName>QuietWhenBusy</OptionName><OptionValue>often"
                     "</OptionValue></Option>\n"
                     "<Option><OptionName>NaturalBreakMinutes</OptionName><OptionValue>-3"
                     "</OptionValue></Option>\n"
                     "<Option><OptionName>WorkingHours</OptionName><OptionValue>Mon-Fri 9-5"
                     "</OptionValue></Option>\n"
                     "<Option><OptionName>LaterMinutes</OptionName><OptionValue>0"
                     "</OptionValue></Option>\n"
                     "</Options>\n"}})
        << 1
        << QStringList{"data/options.xml:5: error: option \"QuietWhenBusy\" = \"often\" does not "
                       "convert: Type mismatch (\"often\" is neither True, False nor a number)",
                       "data/options.xml:6: error: option \"NaturalBreakMinutes\" = \"-3\" is "
                       "refused: Invalid procedure call or argument (-3 is outside 0 to 1440, the "
                       "values VELK accepts for NaturalBreakMinutes)",
                       "data/options.xml:7: error: option \"WorkingHours\" = \"Mon-Fri 9-5\" does "
                       "not convert: Type mismatch (\"9\" is not a time from 00:00 to 24:00; "
                       "working hours read like \"Mon-Fri 09:00-12:30,13:30-17:30; Sat "
                       "10:00-12:00\")",
                       "data/options.xml:8: error: option \"LaterMinutes\" = \"0\" is refused: "
                       "Invalid procedure call or argument (0 is outside 1 to 120, the values VELK "
                       "accepts for LaterMinutes)"};
    // Every number has a range; far outside it, VELK's arithmetic would overflow.
    QTest::newRow("numbers outside their range")
        << changed({{"data/options.xml",
                     "<Options>\n"
                     "<Option><OptionName>TimeInterval</OptionName><OptionValue>1e300"
                     "</OptionValue></Option>\n"
                     "<Option><OptionName>AutoDisplayInstructions</OptionName>"
                     "<OptionValue>False</OptionValue></Option>\n"
                     "<Option><OptionName>RandLocation</OptionName><OptionValue>False"
                     "</OptionValue></Option>\n"
                     "<Option><OptionName>NaturalBreakMinutes</OptionName><OptionValue>1e300"
                     "</OptionValue></Option>\n"
                     "</Options>\n"}})
        << 1
        << QStringList{"data/options.xml:2: error: option \"TimeInterval\" = \"1e300\" is "
                       "refused: Invalid procedure call or argument (1e300 is outside 1 to "
                       "100000000000000, the values VELK accepts for TimeInterval)",
                       "data/options.xml:5: error: option \"NaturalBreakMinutes\" = \"1e300\" is "
                       "refused: Invalid procedure call or argument (1e300 is outside 0 to 1440, "
                       "the values VELK accepts for NaturalBreakMinutes)"};
    // <OptionValue/> is an empty value, which an option with a default accepts without a line.
    QTest::newRow("empty value of an option with a default")
        << changed({{"data/options.xml",
                     "<Options><Option><OptionName>TimeInterval</OptionName><OptionValue>30"
                     "</OptionValue></Option><Option><OptionName>AutoDisplayInstructions"
                     "</OptionName><OptionValue>False</OptionValue></Option><Option><OptionName>"
                     "RandLocation</OptionName><OptionValue>False</OptionValue></Option><Option>"
                     "<OptionName>NaturalBreakMinutes</OptionName><OptionValue/></Option>"
                     "</Options>"}})
        << 0 << QStringList();
}

void tst_VelkContent::check()
{
    QFETCH(Files, files);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);

    QTemporaryDir dir;
    QVERIFY(writeFolder(dir, files));
    const Run run = runTool(dir, {QStringLiteral("check")});
    // Splitting on newlines and dropping empty parts makes a trailing newline, or no output at
    // all, compare equal to the expected list.
    const QStringList output = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(output, lines);
    // Lines are compared before the exit code, so a mismatch shows the differing text first.
    QCOMPARE(run.exitCode, exitCode);
}

void tst_VelkContent::checkUserFile_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");

    const auto userOptions = [](const QByteArray& items) {
        return "<Options>\n" + items + "</Options>\n";
    };
    // Each row replaces %1 in a fresh QByteArray copy, so interval itself stays the template.
    const QByteArray interval =
        "<Option><OptionName>TimeInterval</OptionName><OptionValue>%1</OptionValue></Option>\n";
    // Naming a user file that does not exist is no error.
    QTest::newRow("no user file yet") << cleanFolder() << 0 << QStringList();
    QTest::newRow("a sound user file")
        << changed({{"user/options.xml", userOptions(QByteArray(interval).replace("%1", "180"))}})
        << 0 << QStringList();
    QTest::newRow("a value is checked in the file VELK takes it from")
        << changed({{"user/options.xml", userOptions(QByteArray(interval).replace("%1", "0"))}})
        << 1
        << QStringList{"user/options.xml:2: error: option \"TimeInterval\" = \"0\" is refused: "
                       "Invalid procedure call or argument (a reminder interval of 0 minutes is "
                       "under the shortest VELK accepts, 1 minute)"};
    // The installation's file lacks TimeInterval, and a user file that supplies it is enough for a
    // clean check.
    QTest::newRow("the user's file may hold what the installation's lacks")
        << changed({{"data/options.xml",
                     userOptions("<Option><OptionName>AutoDisplayInstructions</OptionName>"
                                 "<OptionValue>False</OptionValue></Option>\n"
                                 "<Option><OptionName>RandLocation</OptionName><OptionValue>"
                                 "True</OptionValue></Option>\n")},
                    {"user/options.xml", userOptions(QByteArray(interval).replace("%1", "40"))}})
        << 0 << QStringList();
    QTest::newRow("a user file that is not well-formed")
        << changed({{"user/options.xml",
                     userOptions(QByteArray(interval).replace("%1", "40")) + "<Options/>\n"}})
        << 1
        << QStringList{"user/options.xml:4: error: not well-formed XML: a second root element; "
                       "VELK reads the file as empty"};
}

void tst_VelkContent::checkUserFile()
{
    QFETCH(Files, files);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);

    QTemporaryDir dir;
    QVERIFY(writeFolder(dir, files));
    // The user file's path is relative to the working directory, which is the content folder.
    const Run run = runTool(dir, {QStringLiteral("check"), QStringLiteral("--user"),
                                  QStringLiteral("user/options.xml")});
    const QStringList output = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(output, lines);
    QCOMPARE(run.exitCode, exitCode);
}

void tst_VelkContent::dumpUserFile()
{
    QTemporaryDir dir;
    // The user file lives under home/ inside the content folder; it is not where check looks
    // without --user.
    QVERIFY(writeFolder(
        dir, changed({{"home/options.xml",
                       "<Options><Option><OptionName>TimeInterval</OptionName><OptionValue>180"
                       "</OptionValue></Option></Options>"}})));
    QTemporaryDir elsewhere;
    // Run from another folder, with the user file and the content folder both given as absolute
    // paths and --user placed before the folder.
    const Run run =
        runTool(elsewhere, {QStringLiteral("dump"), QStringLiteral("--user"),
                            dir.filePath(QStringLiteral("home/options.xml")), dir.path()});
    QCOMPARE(run.exitCode, 0);
    QJsonObject expected = cleanDump();
    // TimeInterval comes from the user file as 180, while AutoDisplayInstructions and RandLocation
    // still come from data/options.xml.
    expected[u"options"] = QJsonObject{
        {"TimeInterval", "180"}, {"AutoDisplayInstructions", "False"}, {"RandLocation", "True"},
        {"QuietWhenBusy", ""},   {"NaturalBreakMinutes", ""},          {"HistoryDays", ""},
        {"Language", ""},        {"WorkingHours", ""},                  {"LaterMinutes", ""}};
    QCOMPARE(QJsonDocument::fromJson(run.out).object(), expected);
}

// No command, an unknown command, --user without a file, and --user given before the command all
// end with exit code 2.
void tst_VelkContent::usage()
{
    QTemporaryDir dir;
    QCOMPARE(runTool(dir, {}).exitCode, 2);
    QCOMPARE(runTool(dir, {QStringLiteral("list")}).exitCode, 2);
    QCOMPARE(runTool(dir, {QStringLiteral("check"), QStringLiteral("--user")}).exitCode, 2);
    QCOMPARE(runTool(dir, {QStringLiteral("--user"), QStringLiteral("f"), QStringLiteral("check")})
                 .exitCode,
             2);
}

QTEST_GUILESS_MAIN(tst_VelkContent)
#include "tst_velk_content.moc"
