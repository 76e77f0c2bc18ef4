#pragma once

#include <QImage>

/// The start-up picture (518 x 350), also shown at the top of the About box:
/// the program's name on a character LCD, drawn the way the designer draws
/// displays.
QImage SplashPicture();
