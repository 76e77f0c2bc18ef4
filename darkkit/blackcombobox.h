#pragma once

#include <QComboBox>

/// Combo box drawn in the program's colours: black text on the field colour
/// for the edit part and the list, its own thin frame and drop-down arrow.
/// The frame shows the hover colour while the pointer is over the box or
/// its list is open.
class CBlackComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CBlackComboBox(QWidget* parent = nullptr);

    /// The area on the right that holds the arrow: as wide as a scroll bar
    /// plus one pixel for the separating line.
    QRect ArrowRect() const;
    bool IsHot() const { return m_hover || m_popupOpen; }

    void showPopup() override;
    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PlaceLineEdit();

    bool m_hover = false;
    bool m_popupOpen = false;
};
