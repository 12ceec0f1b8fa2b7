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
    // Draws the picture at `scale` device pixels to a logical pixel (2 for the "@2x" variant).
    std::function<QImage(qreal scale)> render;
};

std::vector<Scene> scenes();

} // namespace figures
