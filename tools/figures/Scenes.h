#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

// Every content picture by name: the name is the picture's file name without ".gif", as the
// exercise and setup files give it.
namespace figures {

struct Scene {
    QString name;
    std::function<QImage()> render;
};

std::vector<Scene> scenes();

} // namespace figures
