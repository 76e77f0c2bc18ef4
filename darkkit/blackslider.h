#pragma once

#include <QSlider>

/// Track bar in the program's colours: a flat groove on the scroll track
/// colour and a thumb that lights up under the pointer.
class CBlackSlider : public QSlider {
    Q_OBJECT
public:
    explicit CBlackSlider(Qt::Orientation orientation, QWidget* parent = nullptr);
};
