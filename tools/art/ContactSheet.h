#pragma once

#include <QImage>
#include <QString>

namespace velk::art {

// Every picture of a folder (GIF, PNG, ICO) at its real size, labelled with its name and size, on
// one sheet for review. Raises std::runtime_error when the folder holds no picture.
QImage renderContactSheet(const QString& folder);

} // namespace velk::art
