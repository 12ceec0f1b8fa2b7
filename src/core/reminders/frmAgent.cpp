#include "frmAgent.h"

#include "CharacterEngine.h"
#include "LeastShown.h"

#include "MainOperations.h"
#include "core/base/Conversions.h"
#include "core/base/PlatformServices.h"
#include "core/base/RuntimeError.h"
#include "core/content/GetData.h"

#include <QCoreApplication>

#include <cmath>

const QString frmAgent::kCharacterName = QStringLiteral("Merlin");
const QString frmAgent::kCharacterFile = QStringLiteral("Merlin.acs");

QString frmAgent::exerciseInvitation()
{
    return QCoreApplication::translate(
        "frmAgent", "It's time to do your exercises. Click on me for assistance.");
}

QString frmAgent::laterChoice()
{
    return QCoreApplication::translate("frmAgent", "Later");
}

QString frmAgent::laterReply(int minutes)
{
    // One minute apart: English has no plural forms of its own here until the program carries
    // an English translation.
    if (minutes == 1)
        return QCoreApplication::translate("frmAgent", "All right, I'll be back in a minute.");
    return QCoreApplication::translate("frmAgent", "All right, I'll be back in %1 minutes.")
        .arg(minutes);
}

namespace {

constexpr int kLanguageEnglishUS = 1033;
constexpr int kTwipsPerPixel = 15;
constexpr int kBottomMargin = 20;

} // namespace

frmAgent::frmAgent(PresenterOperations& main, GetData& store, RandomSource& random, Beeper& beeper,
                   CharacterEngine& engine, AgentTimer& tmrAgent, const ScreenMetrics& screen)
    : m_main(main)
    , m_store(store)
    , m_random(random)
    , m_beeper(beeper)
    , m_engine(engine)
    , m_tmrAgent(tmrAgent)
    , m_screen(screen)
{}

void frmAgent::ShowAgent(const PostureList& inPosture, const AnimationsList& inAnimations,
                         bool blnFlag)
{
    m_arrPosture = inPosture;
    m_arrAnimations = inAnimations;
    m_blnExercise = blnFlag;
    m_answered = false;

    m_blnAutoDisplay = readBooleanOption(QStringLiteral("AutoDisplayInstructions"));
    m_blnRandLocation = readBooleanOption(QStringLiteral("RandLocation"));

    LoadCharacter();
    PlaceCharacter();

    m_tmrAgent.start(kLifetimeMs);

    if (m_blnExercise)
        ExerciseReminder();
    else
        PostureReminder();
}

bool frmAgent::readBooleanOption(const QString& name)
{
    QString optionsFile;
    const QString text = m_store.GetOption(name, optionsFile);
    try {
        return toBoolean(text);
    } catch (const RuntimeError& e) {
        throw e.within(
            QCoreApplication::translate("frmAgent", "%1, option \"%2\"").arg(optionsFile, name));
    }
}

void frmAgent::LoadCharacter()
{
    m_engine.setClickHandler([this](const QString&) { agtControl_Click(); });
    m_engine.setChoiceHandler([this](const QString&) { agtControl_Choice(); });
    m_engine.Load(kCharacterName, kCharacterFile);
    m_objCharacter = m_engine.Item(kCharacterName);
    m_objCharacter->setLanguageID(kLanguageEnglishUS);
}

void frmAgent::PlaceCharacter()
{
    // The fixed 15 twips per pixel is deliberate: the place depends on the size of the work
    // area in inches, as it always has, not on its real pixel density. The margins are kept
    // from the work area's edges, so that no panel covers the character.
    const QPoint origin = m_screen.originPixels();
    const qint16 x0 = roundToInt16(origin.x());
    const qint16 y0 = roundToInt16(origin.y());
    const qint16 sw = roundToInt16(double(m_screen.widthTwips()) / kTwipsPerPixel);
    const qint16 sh =
        subInt16(roundToInt16(double(m_screen.heightTwips()) / kTwipsPerPixel), kBottomMargin);
    const qint16 w = m_objCharacter->Width();
    const qint16 h = m_objCharacter->Height();

    if (!m_blnRandLocation) {
        m_intLeft = addInt16(x0, subInt16(sw, w));
        m_intTop = addInt16(y0, subInt16(sh, h));
        return;
    }

    // At least one character's size away from the left and top edges, wholly in the area.
    m_random.reseedFromClock();
    const float r1 = static_cast<float>(m_random.next());
    const float spanX = static_cast<float>(subInt16(subInt16(sw, w), w));
    m_intLeft = addInt16(x0, roundToInt16(std::floor(spanX * r1 + float(w))));
    const float r2 = static_cast<float>(m_random.next());
    const float spanY = static_cast<float>(subInt16(subInt16(sh, h), h));
    m_intTop = addInt16(y0, roundToInt16(std::floor(spanY * r2 + float(h))));
}

void frmAgent::ExerciseReminder()
{
    if (m_blnAutoDisplay) {
        m_answered = true;
        m_beeper.beep();
        m_main.StartRandom();
        return;
    }
    // "Later" goes in the balloon, so that the click on Merlin keeps opening the exercises.
    const bool offerLater = m_main.laterOffered();
    if (offerLater)
        m_objCharacter->setBalloonChoice(laterChoice());
    PresentMessage(exerciseInvitation());
    if (offerLater)
        m_objCharacter->setBalloonChoice({});
}

void frmAgent::PostureReminder()
{
    // With no sentence at all there is nothing to say: the reminder is skipped.
    if (m_arrPosture.isEmpty())
        return;
    const std::shared_ptr<Posture> chosen =
        chooseLeastShownExcept(m_arrPosture, m_main.GetLastPosReminder(), m_random);
    m_main.SetLastPosReminder(chosen->ID());
    m_main.AddCount(QStringLiteral("POSTURE"), chosen->ID());
    PresentMessage(chosen->Message());
}

std::shared_ptr<Animations> frmAgent::ChooseAnimation()
{
    if (m_arrAnimations.isEmpty())
        return nullptr;
    const std::shared_ptr<Animations> chosen = chooseLeastShown(m_arrAnimations, m_random);
    m_main.AddCount(QStringLiteral("ANIMATION"), chosen->ID());
    return chosen;
}

void frmAgent::PresentMessage(const QString& text)
{
    // Without animation sets the message is still given, only without the gestures.
    const std::shared_ptr<Animations> anim = ChooseAnimation();
    m_objCharacter->MoveTo(m_intLeft, m_intTop);
    m_objCharacter->Show();
    if (anim)
        m_objCharacter->Play(anim->StartAni());
    m_objCharacter->Speak(text);
    if (anim) {
        m_objCharacter->Play(anim->EndAni());
        if (m_blnExercise && !m_blnRandLocation)
            m_objCharacter->Play(anim->IdleAni1());
        m_objCharacter->Play(anim->IdleAni2());
    }
    m_objCharacter->Hide();
}

void frmAgent::agtControl_Click()
{
    m_main.CharacterClicked();
    if (!m_blnExercise || !m_objCharacter)
        return;
    m_answered = true;
    // What is left of the invitation would otherwise play first and hide him, and the magic
    // would play on a hidden character: he does it now, where he stands, and leaves.
    m_objCharacter->Stop();
    m_objCharacter->Play(QStringLiteral("DoMagic1"));
    m_objCharacter->Play(QStringLiteral("DoMagic2"));
    m_objCharacter->Hide();
    m_main.StartRandom();
}

void frmAgent::agtControl_Choice()
{
    if (isInvitationShowing())
        m_main.LaterClicked();
}

void frmAgent::leaveForLater(int minutes)
{
    if (!isInvitationShowing())
        return;
    m_answered = true;
    // What is left of the invitation goes; he answers where he stands and leaves.
    m_objCharacter->Stop();
    m_objCharacter->Speak(laterReply(minutes));
    m_objCharacter->Hide();
}

void frmAgent::tmrAgent_Timer()
{
    if (isInvitationShowing())
        m_main.InvitationUnanswered();
    m_engine.Unload(kCharacterName);
    m_tmrAgent.stop();
    Form_Unload();
}

void frmAgent::Form_Unload()
{
    m_objCharacter.reset();
    m_arrPosture = {};
    m_arrAnimations = {};
    m_blnExercise = false;
}
