#pragma once

// The store's folder for the store's fuzz targets: a scratch base folder with a data folder,
// and a message box that shows nothing.

#include "FuzzSupport.h"
#include "core/base/PlatformServices.h"
#include "core/base/RuntimeError.h"
#include "core/content/GetData.h"

namespace fuzz {

class NoMessages : public MessageBoxService {
public:
    void showMessage(const QString&, const QString&) override {}
};

inline void writeDataFile(const char* name, const QByteArray& bytes)
{
    writeFile(scratchPath(QStringLiteral("data/") + QLatin1String(name)), bytes);
}

inline const QStringList& optionNames()
{
    static const QStringList names = {QStringLiteral("TimeInterval"),
                                      QStringLiteral("AutoDisplayInstructions"),
                                      QStringLiteral("RandLocation"), QStringLiteral("Missing")};
    return names;
}

} // namespace fuzz
