#include "app/aboutdlg.h"

#include "app/splashpicture.h"
#include "darkkit/blackbutton.h"

#include <QLabel>

namespace {
constexpr int kMargin = 12;
} // namespace

QString CAboutDlg::ProductTitle()
{
    return QStringLiteral("Menuloom Designer (%1-bit build)").arg(QSysInfo::WordSize);
}

CAboutDlg::CAboutDlg(QWidget* parent)
    : CBlackDlg(parent)
{
    setObjectName(QStringLiteral("aboutBox"));
    const QImage picture = SplashPicture();
    const int width = picture.width() + 2 * kMargin;
    // Template coordinates below the title area; the size includes it.
    resize(width, kTitleAreaHeight + kMargin + picture.height() + 8 + 44 + kBottomStripHeight);

    auto* pictureLabel = new QLabel(this);
    pictureLabel->setPixmap(QPixmap::fromImage(picture));
    pictureLabel->setGeometry(kMargin, kMargin, picture.width(), picture.height());

    const int textTop = kMargin + picture.height() + 8;
    auto* version = new QLabel(QStringLiteral("ML 0.11"), this);
    version->setObjectName(QStringLiteral("version"));
    version->setGeometry(kMargin + 4, textTop, 80, 20);
    auto* line1 = new QLabel(QStringLiteral("Draw the menu of your Arduino device; get a sketch that runs."), this);
    line1->setGeometry(kMargin + 90, textTop, width - kMargin * 2 - 90, 20);
    auto* line2 = new QLabel(QStringLiteral("Copyright (c) Tallowin. All rights reserved."), this);
    line2->setGeometry(kMargin + 90, textTop + 22, width - kMargin * 2 - 90, 20);

    auto* close = new CBlackButton(CBlackButton::DefaultPushButton, QStringLiteral("Close this Thing"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setGeometry(width - kMargin - 120, height() - 30, 120, 24);
    connect(close, &QAbstractButton::clicked, this, &QDialog::accept);

    setWindowTitle(ProductTitle());
    InitDarkDialog();
}
