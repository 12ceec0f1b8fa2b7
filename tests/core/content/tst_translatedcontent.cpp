// The content in another language: the words of data/<language>/ laid over the English records,
// which keep their numbers, body areas and pictures, with English wherever the translation
// lacks a file, a record or a value.

#include "Fakes.h"

#include "core/content/GetData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds one Exercise element whose Name is always t<num>.gif, so tests can check that names stay
// the English file's; category and image have defaults, so rows spell them out only where they
// matter.
QByteArray exercise(int num, const char* instructions, int category = 1,
                    const char* image = "e.gif")
{
    return QStringLiteral("<Exercise><Num>%1</Num><Name>t%1.gif</Name>"
                          "<Instructions>%2</Instructions><Category>%3</Category>"
                          "<Image>%4</Image></Exercise>")
        .arg(num)
        .arg(QString::fromUtf8(instructions))
        .arg(category)
        .arg(QString::fromUtf8(image))
        .toUtf8();
}

// join() with no separator simply concatenates the elements inside one Exercises root.
QByteArray exercises(const QList<QByteArray>& items)
{
    return "<Exercises>" + items.join() + "</Exercises>";
}

// An installation folder with English content and a translation beside it.
class Installation {
public:
    // Creates data/de up front, so every test has a translation folder even when it writes nothing
    // there; the QTemporaryDir deletes the whole tree when the Installation is destroyed.
    Installation() { QDir(m_dir.path()).mkpath(QStringLiteral("data/de")); }
    QString base() const { return m_dir.path(); }
    void write(const QString& file, const QByteArray& content) const
    {
        // Paths are relative to data/, so "de/exercise.xml" lands in the German folder; mkpath
        // also makes folders such as data/de_AT that the constructor did not create.
        const QString path = m_dir.filePath(QStringLiteral("data/") + file);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

private:
    QTemporaryDir m_dir;
};

// Exercise 2 has category 2 and its own picture chin.gif, so any row that lost the English values
// there would show it in the checks after the loop.
const QByteArray englishExercises =
    exercises({exercise(1, "Tilt your head."), exercise(2, "Tuck your chin.", 2, "chin.gif"),
               exercise(3, "Roll your shoulders.", 3)});

} // namespace

class tst_TranslatedContent : public QObject {
    Q_OBJECT

private slots:
    void exercisesByNumber_data();
    void exercisesByNumber();
    void postureNameAndMessage();
    void stepsByPosition();
    void sameNumberTwiceMatchesInOrder();
    void englishNeedsNoTranslation_data();
    void englishNeedsNoTranslation();
    void regionFallsBackToLanguage();
};

void tst_TranslatedContent::exercisesByNumber_data()
{
    QTest::addColumn<QByteArray>("translation"); // empty: no file
    QTest::addColumn<QStringList>("expected");   // the instructions of exercises 1 to 3

    // What the three instructions read when the translation contributes nothing, shared by the
    // rows whose file is absent or unusable.
    const QStringList english{"Tilt your head.", "Tuck your chin.", "Roll your shoulders."};
    // Translated records are matched by Num, not by position, so the reversed order still puts
    // each text on its own exercise.
    QTest::newRow("complete, in another order")
        << exercises({exercise(3, "Schultern kreisen."), exercise(1, "Kopf neigen."),
                      exercise(2, "Kinn zurück.", 2, "chin.gif")})
        << QStringList{"Kopf neigen.", "Kinn zurück.", "Schultern kreisen."};
    QTest::newRow("a record missing is English")
        << exercises({exercise(1, "Kopf neigen."), exercise(3, "Schultern kreisen.")})
        << QStringList{"Kopf neigen.", "Tuck your chin.", "Schultern kreisen."};
    QTest::newRow("an extra record is never shown")
        << exercises({exercise(1, "Kopf neigen."), exercise(9, "Extra.")})
        << QStringList{"Kopf neigen.", "Tuck your chin.", "Roll your shoulders."};
    // Exercise 1 has no Instructions and exercise 2 has only a space; both fall back to English,
    // so whitespace counts as empty.
    QTest::newRow("a missing or empty value is English")
        << QByteArray("<E><Exercise><Num>1</Num></Exercise>"
                      "<Exercise><Num>2</Num><Instructions> </Instructions></Exercise>"
                      "<Exercise><Num>3</Num><Instructions>Kreisen.</Instructions></Exercise></E>")
        << QStringList{"Tilt your head.", "Tuck your chin.", "Kreisen."};
    // Turning the only Num into x leaves nothing to match, so all three exercises stay English.
    QTest::newRow("a record without a readable number is skipped")
        << exercises({exercise(1, "Kopf neigen.")}).replace("<Num>1</Num>", "<Num>x</Num>")
        << english;
    // Read as the English file is: values anywhere inside their record.
    QTest::newRow("number and words inside wrappers")
        << QByteArray("<E><Exercise><Head><Num>2</Num></Head><Body><Instructions>Kinn zurück."
                      "</Instructions></Body></Exercise></E>")
        << QStringList{"Tilt your head.", "Kinn zurück.", "Roll your shoulders."};
    // The nested Exercise is matched by its own Num 3, and the outer one keeps its own
    // instructions rather than the inner ones.
    QTest::newRow("a record inside a record is one too")
        << QByteArray("<E><Exercise><Num>1</Num><Instructions>Kopf neigen.</Instructions>"
                      "<Exercise><Num>3</Num><Instructions>Kreisen.</Instructions></Exercise>"
                      "</Exercise></E>")
        << QStringList{"Kopf neigen.", "Tuck your chin.", "Kreisen."};
    // An empty QByteArray makes the test write no translation file; the single space in the next
    // row is written and still yields no records.
    QTest::newRow("no file") << QByteArray() << english;
    QTest::newRow("an empty file") << QByteArray(" ") << english;
    // chopped(3) cuts off the end of the closing tag, and the test expects the whole file to be
    // ignored, even its complete first record.
    QTest::newRow("a file that is not well-formed")
        << exercises({exercise(1, "Kopf neigen.")}).chopped(3) << english;
}

void tst_TranslatedContent::exercisesByNumber()
{
    QFETCH(QByteArray, translation);
    QFETCH(QStringList, expected);
    Installation folder;
    folder.write(QStringLiteral("exercise.xml"), englishExercises);
    // Only rows with content write de/exercise.xml; otherwise just the empty data/de folder
    // exists.
    if (!translation.isEmpty())
        folder.write(QStringLiteral("de/exercise.xml"), translation);
    // GetData reports through this box, which records the texts instead of showing them, so they
    // can be compared below.
    RecordingMessageBox messages;
    GetData store(folder.base(), messages);
    // The language is set before loading, so the translation is laid over the records as they are
    // read.
    store.setLanguage(QStringLiteral("de"));
    const ExerciseList list = store.LoadExercises();

    // A translation never asks anything of the person, whatever it holds.
    QCOMPARE(messages.shown, QStringList());
    // UBound is the last 1-based index, so 3 means exactly the English records; an extra
    // translated record never adds a fourth.
    QCOMPARE(list.UBound(), 3);
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(list[i]->Instructions(), expected[i - 1]);
        // Numbers, names of the pictures and body areas are the English file's.
        QCOMPARE(list[i]->ID(), i);
        QCOMPARE(list[i]->Name(), QStringLiteral("t%1.gif").arg(i));
    }
    // Exercise 2 keeps its English body area and picture in every row.
    QCOMPARE(list[2]->Category(), QStringLiteral("Upper Back & Arms"));
    QCOMPARE(list[2]->Image(), QStringLiteral("chin.gif"));
}

void tst_TranslatedContent::postureNameAndMessage()
{
    Installation folder;
    // Two English reminders, of which the translation below covers only number 2, replacing both
    // its Name and its Message while reminder 1 stays English.
    folder.write(QStringLiteral("reminder.xml"),
                 "<R><Reminder><Num>1</Num><Name>Backrest</Name><Message>Sit back.</Message>"
                 "</Reminder><Reminder><Num>2</Num><Name>Feet</Name><Message>Feet flat.</Message>"
                 "</Reminder></R>");
    folder.write(QStringLiteral("de/reminder.xml"),
                 "<R><Reminder><Num>2</Num><Name>Füße</Name><Message>Füße flach.</Message>"
                 "</Reminder></R>");
    RecordingMessageBox messages;
    GetData store(folder.base(), messages);
    store.setLanguage(QStringLiteral("de"));
    const PostureList list = store.LoadReminders();
    QCOMPARE(list.UBound(), 2);
    QCOMPARE(list[1]->Message(), QStringLiteral("Sit back."));
    QCOMPARE(list[1]->Name(), QStringLiteral("Backrest"));
    QCOMPARE(list[2]->Message(), QStringLiteral("Füße flach."));
    QCOMPARE(list[2]->Name(), QStringLiteral("Füße"));
    QCOMPARE(list[2]->ID(), 2);
}

void tst_TranslatedContent::stepsByPosition()
{
    Installation folder;
    folder.write(QStringLiteral("workstation.xml"),
                 "<W><Workstation><Name>s1.gif</Name><Description>Chair.</Description>"
                 "<Image>p1.gif</Image></Workstation><Workstation><Name>s2.gif</Name>"
                 "<Description>Desk.</Description><Image>p2.gif</Image></Workstation></W>");
    // Steps have no number: the first translated one is the first step. A translation with
    // fewer steps leaves the rest English; its pictures are never taken.
    folder.write(QStringLiteral("de/workstation.xml"),
                 "<W><Workstation><Name>other.gif</Name><Description>Stuhl.</Description>"
                 "<Image>other.gif</Image></Workstation></W>");
    RecordingMessageBox messages;
    GetData store(folder.base(), messages);
    store.setLanguage(QStringLiteral("de"));
    const StepList list = store.LoadSetupSteps();
    QCOMPARE(list.UBound(), 2);
    // The first step takes the translated description but keeps the English name and picture,
    // although the translation names other.gif for both.
    QCOMPARE(list[1]->Description(), QStringLiteral("Stuhl."));
    QCOMPARE(list[1]->Name(), QStringLiteral("s1.gif"));
    QCOMPARE(list[1]->Image(), QStringLiteral("p1.gif"));
    QCOMPARE(list[2]->Description(), QStringLiteral("Desk."));
}

void tst_TranslatedContent::sameNumberTwiceMatchesInOrder()
{
    // Two English records share a number (a use of either counts for both): the first
    // translated record of that number goes with the first of them, the second with the second.
    Installation folder;
    folder.write(QStringLiteral("exercise.xml"),
                 exercises({exercise(5, "First."), exercise(5, "Second."), exercise(6, "Third.")}));
    folder.write(
        QStringLiteral("de/exercise.xml"),
        exercises({exercise(5, "Erste."), exercise(6, "Dritte."), exercise(5, "Zweite.")}));
    RecordingMessageBox messages;
    GetData store(folder.base(), messages);
    store.setLanguage(QStringLiteral("de"));
    const ExerciseList list = store.LoadExercises();
    QCOMPARE(list[1]->Instructions(), QStringLiteral("Erste."));
    QCOMPARE(list[2]->Instructions(), QStringLiteral("Zweite."));
    QCOMPARE(list[3]->Instructions(), QStringLiteral("Dritte."));
}

void tst_TranslatedContent::englishNeedsNoTranslation_data()
{
    QTest::addColumn<QString>("language");
    // An empty language, any English code and a language with no folder must all read the English
    // file unchanged, even with de and en folders present.
    QTest::newRow("no language") << QString();
    QTest::newRow("English") << QStringLiteral("en");
    QTest::newRow("British English") << QStringLiteral("en_GB");
    QTest::newRow("a language without files") << QStringLiteral("fr");
}

void tst_TranslatedContent::englishNeedsNoTranslation()
{
    QFETCH(QString, language);
    Installation folder;
    folder.write(QStringLiteral("exercise.xml"), englishExercises);
    // A de file is written so that a wrong choice of folder would show up as Kopf neigen.
    folder.write(QStringLiteral("de/exercise.xml"), exercises({exercise(1, "Kopf neigen.")}));
    // A folder named "en" is no translation: English is the files themselves.
    folder.write(QStringLiteral("en/exercise.xml"), exercises({exercise(1, "Not this.")}));
    RecordingMessageBox messages;
    GetData store(folder.base(), messages);
    store.setLanguage(language);
    QCOMPARE(store.LoadExercises()[1]->Instructions(), QStringLiteral("Tilt your head."));
}

void tst_TranslatedContent::regionFallsBackToLanguage()
{
    // "de_AT" takes data/de_AT/ where it has the file, else data/de/.
    Installation folder;
    folder.write(QStringLiteral("exercise.xml"), englishExercises);
    folder.write(QStringLiteral("reminder.xml"),
                 "<R><Reminder><Num>1</Num><Name>N</Name><Message>Sit back.</Message></Reminder>"
                 "</R>");
    folder.write(QStringLiteral("de/exercise.xml"), exercises({exercise(1, "Kopf neigen.")}));
    folder.write(QStringLiteral("de/reminder.xml"),
                 "<R><Reminder><Num>1</Num><Message>Zurücklehnen.</Message></Reminder></R>");
    folder.write(QStringLiteral("de_AT/reminder.xml"),
                 "<R><Reminder><Num>1</Num><Message>Zurücklehnen, bitte.</Message></Reminder></R>");
    RecordingMessageBox messages;
    GetData store(folder.base(), messages);
    // The code is given with a hyphen, while the folder on disk uses an underscore; the test
    // expects de-AT to find data/de_AT/.
    store.setLanguage(QStringLiteral("de-AT"));
    // data/de_AT/ has no exercise.xml, so exercises come from data/de/; the choice is made file by
    // file, which is why the reminders below come from data/de_AT/.
    QCOMPARE(store.LoadExercises()[1]->Instructions(), QStringLiteral("Kopf neigen."));
    QCOMPARE(store.LoadReminders()[1]->Message(), QStringLiteral("Zurücklehnen, bitte."));
}

QTEST_GUILESS_MAIN(tst_TranslatedContent)
#include "tst_translatedcontent.moc"
