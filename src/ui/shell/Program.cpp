/*
 * Builds the shell's parts and wires them together. Members are constructed in declaration order,
 * so m_tray, m_tmrMain and m_windows exist before m_main takes references to them, and m_main
 * exists before m_requests. The attach calls then give each part the others it calls back.
 */
#include "Program.h"

#include "SingleInstance.h"

#include "core/content/GetData.h"
#include "database/History.h"

Program::Program(const QString& baseDir, Services services, GetData& store, const QIcon& trayIcon,
                 History* history)
    : m_tray(baseDir, trayIcon)
    , m_windows(baseDir, services, store)
    , m_main(services, store, m_windows, m_tray, m_tmrMain)
    , m_requests(m_main, [&store] { return programOperationRuns(store); })
{
    // The same History goes to both the main window and the window registry, or to neither.
    if (history != nullptr) {
        m_main.setHistory(*history);
        m_windows.setHistory(*history);
    }
    m_windows.setMain(m_main);
    m_tray.attach(m_main, m_requests);
    m_tmrMain.attach(m_main);
}

void Program::takeRequestsFrom(SingleInstance& instance)
{
    QObject::connect(&instance, &SingleInstance::requested,
                     [this](Request request) { m_requests.handle(request); });
    m_windows.whenMainUnloads([&instance] { instance.close(); });
}

void Program::Load()
{
    m_main.Load();
    m_requests.mainLoaded();
}
