#include "Fakes.h"

#include "character/CharacterFile.h"
#include "core/content/GetData.h"

#include <QtTest>

// The shipped character must have every animation the shipped content asks for: a name it
// lacks is skipped at run time, and the reminder loses its gesture without a word.
class TestShippedCharacter : public QObject {
    Q_OBJECT

private slots:
    void hasEveryAnimationTheContentNames()
    {
        const QString base = QStringLiteral(VELK_INSTALL_TREE);
        const auto model = loadCharacterFile(findCharacterFile(base, QStringLiteral("Merlin.acs")));
        QCOMPARE(model->width, 128);
        QCOMPARE(model->height, 128);

        RecordingMessageBox messages;
        GetData store(base, messages);
        const AnimationsList sets = store.LoadAnimations();
        QVERIFY(sets.UBound() >= 8);
        QStringList names{QStringLiteral("DoMagic1"), QStringLiteral("DoMagic2")};
        for (const auto& set : sets)
            names << set->StartAni() << set->EndAni() << set->IdleAni1() << set->IdleAni2();
        for (const QString& name : names)
            QVERIFY2(model->animation(name), qPrintable(name));
        QCOMPARE(messages.shown, QStringList{});
    }
};

QTEST_MAIN(TestShippedCharacter)
#include "tst_shipped_character.moc"
