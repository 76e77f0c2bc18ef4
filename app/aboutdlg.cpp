/*
 * Builds the About dialog with fixed geometry instead of layouts: the start-up picture at the top,
 * a version label and a text column below it, the licence text wrapped to that column, and a Close
 * button on the bottom edge. Every position follows from the picture's size, so a different
 * picture resizes the whole box.
 */
#include "app/aboutdlg.h"

#include "app/splashpicture.h"
#include "darkkit/blackbutton.h"

#include <QLabel>

namespace {
constexpr int kMargin = 12;
} // namespace

QString CAboutDlg::ProductTitle()
{
    // QSysInfo::WordSize is the pointer width in bits, so a 64-bit build fills %1 with 64.
    return QStringLiteral("Menuloom Designer (%1-bit build)").arg(QSysInfo::WordSize);
}

QString CAboutDlg::LicenceText()
{
    return QStringLiteral(
        "Copyright (c) Tallowin. Menuloom is free software under the MIT licence, and so is the Arduino runtime "
        "every sketch gets: the devices you make are yours to ship under any terms. The designer links QScintilla, "
        "so as distributed it is under the GNU GPL version 3; mlsim links simavr and is under the GNU GPL version 3 "
        "or later. Qt is under the GNU LGPL version 3.");
}

CAboutDlg::CAboutDlg(QWidget* parent)
    : CBlackDlg(parent)
{
    setObjectName(QStringLiteral("aboutBox"));
    const QImage picture = SplashPicture();
    // The picture plus one margin on each side sets the dialog's width: a 400-pixel picture gives
    // 424.
    const int width = picture.width() + 2 * kMargin;

    auto* pictureLabel = new QLabel(this);
    pictureLabel->setPixmap(QPixmap::fromImage(picture));
    pictureLabel->setGeometry(kMargin, kMargin, picture.width(), picture.height());

    const int textTop = kMargin + picture.height() + 8;
    const int textLeft = kMargin + 90;
    const int textWidth = width - kMargin - textLeft;
    auto* version = new QLabel(QStringLiteral("ML 0.11"), this);
    version->setObjectName(QStringLiteral("version"));
    version->setGeometry(kMargin + 4, textTop, 80, 20);
    auto* line1 = new QLabel(QStringLiteral("Draw the menu of your Arduino device; get a sketch that runs."), this);
    line1->setGeometry(textLeft, textTop, textWidth, 20);
    auto* licence = new QLabel(LicenceText(), this);
    licence->setObjectName(QStringLiteral("licence"));
    licence->setWordWrap(true);
    // With word wrap on, heightForWidth gives the height the licence needs at textWidth, so the
    // dialog grows with the text instead of cutting it off.
    const int licenceHeight = licence->heightForWidth(textWidth);
    licence->setGeometry(textLeft, textTop + 22, textWidth, licenceHeight);
    // Template coordinates below the title area; the size includes it.
    resize(width, kTitleAreaHeight + textTop + 22 + licenceHeight + 12 + kBottomStripHeight);

    auto* close = new CBlackButton(CBlackButton::DefaultPushButton, QStringLiteral("Close this Thing"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    // Placed from height(), which is only right after the resize above; moving that resize below
    // this line would put the button in the wrong place.
    close->setGeometry(width - kMargin - 120, height() - 30, 120, 24);
    connect(close, &QAbstractButton::clicked, this, &QDialog::accept);

    setWindowTitle(ProductTitle());
    InitDarkDialog();
}
