/*
 * Catches exceptions that escape event delivery and ends the program with one report. notify wraps
 * QApplication::notify; reportAndExit builds the text once, guarded by m_ending; report writes it
 * to standard error and shows a modal box.
 */
#include "VelkApplication.h"

#include "core/base/Paths.h"
#include "core/base/RuntimeError.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

VelkApplication::VelkApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{}

bool VelkApplication::notify(QObject* receiver, QEvent* event)
{
    // Once an error has been reported, no timer of the program may start more work while the
    // report is open.
    if (m_ending && event->type() == QEvent::Timer && qobject_cast<QTimer*>(receiver))
        return false;
    try {
        return QApplication::notify(receiver, event);
    } catch (const RuntimeError& error) {
        reportAndExit(error);
    } catch (const std::exception& error) {
        reportAndExit(
            RuntimeError(ErrorCode::InvalidArgument, {}, QString::fromUtf8(error.what())));
    }
    // Reached only after a report; the event then counts as handled.
    return true;
}

void VelkApplication::reportAndExit(const RuntimeError& error)
{
    // Only the first error is reported. A second one thrown while the box is open returns here.
    if (m_ending)
        return;
    m_ending = true;
    QString text = error.report() + QLatin1Char('.');
    const QString data = resolvePath(m_baseDir, QStringLiteral("data"));
    if (!QFileInfo(data).isDir()) {
        text += QStringLiteral("\n\n") +
                QCoreApplication::translate(
                    "VelkApplication",
                    "The content files were not found in %1. VELK must be started from its "
                    "installation folder, the folder that holds \"data\" and \"images\".")
                    .arg(m_baseDir);
    }
    report(text);
    // Asks the event loop to end with status 1.
    exit(1);
}

void VelkApplication::report(const QString& text)
{
    // simplified() folds the text's line breaks into spaces, so the log gets a single line.
    std::fprintf(stderr, "VELK: %s\n", qPrintable(text.simplified()));
    std::fflush(stderr);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("VELK"), text, QMessageBox::Ok);
    box.setInformativeText(QCoreApplication::translate("VelkApplication", "VELK will now close."));
    box.exec();
}
