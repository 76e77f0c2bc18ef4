#pragma once

#include <QListWidget>

/// List box: black text on the field colour inside a thin border, with the
/// program's dark scroll bars.
class CBlackListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CBlackListBox(QWidget* parent = nullptr);
};
