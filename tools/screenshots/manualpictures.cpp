/*
 * Makes the manual's pictures from the example projects, each step opening its own document so
 * changes made for one picture never reach the next. The main window or an editor is built around
 * the document, shown and allowed to settle, then grabbed and saved as a PNG through one
 * CPictureFolder that remembers any failed write. MakeManualPictures creates the folder, then
 * takes the window, example, block, editor and device pictures in that order. It returns whether
 * every write succeeded; pictures left out because a block or the device is absent do not count as
 * failures.
 */
#include "manualpictures.h"

#include "app/filedialogs.h"
#include "app/livedevicecommands.h"
#include "app/livedevicerun.h"
#include "app/mainframe.h"
#include "canvas/menuloomview.h"
#include "darkkit/blackswitchpanel.h"
#include "darkkit/commandids.h"
#include "model/blocktypes.h"
#include "model/cp1252.h"
#include "model/designgraph.h"
#include "model/designrender.h"
#include "model/graphicobjectcode.h"
#include "model/graphicobject.h"
#include "model/menuloomdoc.h"
#include "panels/1602lcdeditdisp.h"
#include "panels/codeeditdlg.h"
#include "panels/devicepane.h"
#include "panels/lcdglass.h"
#include "panels/menueditdlg.h"
#include "panels/rightpanelapply.h"
#include "panels/screendialog.h"

#include <QDir>
#include <QFileInfo>
#include <QDockWidget>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QTest>
#include <QToolBar>

#include <cstdio>
#include <functional>

namespace {

/// The example whose blocks, editors and device the manual shows: it has
/// every kind of block but the empty function, and a screen with fields.
const char* const kExample = "Thermostat.mlproj";

// Writes PNG files into one folder and keeps a sticky success flag: after any failed save, Ok
// stays false even if later saves succeed.
class CPictureFolder {
public:
    explicit CPictureFolder(const QString& folder)
        : m_folder(folder)
    {
    }
    bool Save(const QImage& picture, const QString& name)
    {
        const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
        // A null picture counts as a failed write, so an empty grab is reported and lowers Ok
        // instead of passing unnoticed.
        if (picture.isNull() || !picture.save(path)) {
            std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
            m_ok = false;
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    }
    // Converting to an image sends pixmaps through the same null check and report.
    bool Save(const QPixmap& picture, const QString& name) { return Save(picture.toImage(), name); }
    bool Ok() const { return m_ok; }

private:
    QString m_folder;
    bool m_ok = true;
};

// Shows the window and waits until it is exposed, then 200 ms more for layout and painting; a
// window that is never exposed is only reported, and the caller still grabs it.
void Settle(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "screenshots: %s was not shown\n", qPrintable(window.objectName()));
    QTest::qWait(200);
}

// Returns the first block, in the design's order, whose text id or function name equals the given
// string, or null when none matches.
CGraphicObject* Block(CDesignGraph& design, const char* textIdOrFunction)
{
    for (const auto& block : design.Blocks()) {
        if (block->m_textId == textIdOrFunction || block->m_functionName == textIdOrFunction)
            return block.get();
    }
    return nullptr;
}

// Returns the first block of that type in the design's order, or null when there is none.
CGraphicObject* FirstOfType(CDesignGraph& design, int type)
{
    for (const auto& block : design.Blocks()) {
        if (block->m_type == type)
            return block.get();
    }
    return nullptr;
}

/// A named frame around a part of the window, its name on a tab inside its
/// bottom-right corner.
void NamePart(QPainter& painter, const QRect& part, const QString& name)
{
    const QColor orange(255, 150, 30);
    painter.setPen(QPen(orange, 3));
    painter.setBrush(Qt::NoBrush);
    // The frame is inset by 2 px so the 3 px pen stays on the part's own rectangle.
    painter.drawRect(part.adjusted(2, 2, -2, -2));
    QFont font = painter.font();
    font.setPixelSize(17);
    font.setBold(true);
    painter.setFont(font);
    // The tab is the text's bounds widened by 8 px on each side and 4 px above and below: text 60
    // x 20 gives a 76 x 28 tab, set 10 px in from the part's right and bottom edges.
    const QRect text = painter.fontMetrics().boundingRect(name).adjusted(-8, -4, 8, 4);
    // In the bottom-right corner, where the parts have the least to show.
    QRect tab(part.right() - 10 - text.width(), part.bottom() - 10 - text.height(), text.width(), text.height());
    QPainterPath path;
    path.addRoundedRect(tab, 5, 5);
    painter.fillPath(path, orange);
    painter.setPen(Qt::black);
    painter.drawText(tab, Qt::AlignCenter, name);
}

QRect InFrame(const QWidget& frame, const QWidget* part)
{
    // Maps the part's top-left corner into the frame's coordinates, so the rectangle matches the
    // part's place on the frame's grab.
    return QRect(part->mapTo(&frame, QPoint(0, 0)), part->size());
}

/// The main window with the example open and a menu selected, and the same
/// with each part of the window framed and named.
void WindowPictures(const QString& example, CPictureFolder& pictures)
{
    // Each size gets a fresh document and frame, so nothing left by the first picture shows in the
    // second.
    for (const QSize size : { QSize(1366, 768), QSize(1920, 1080) }) {
        CMenuloomDoc document;
        document.OpenDocument(example);
        if (CGraphicObject* menu = FirstOfType(document.Design(), BlockType::Menu))
            document.SelectBlock(menu->m_id);
        CSystemFileDialogs dialogs;
        CMainFrame frame(document, dialogs);
        frame.resize(size);
        frame.move(0, 0);
        Settle(frame);
        // The design begins at the canvas's top left.
        frame.View()->ScrollTo(0, 0);
        // The short wait lets the scroll be painted before the grab.
        QTest::qWait(50);
        QPixmap picture = frame.grab();
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            NamePart(painter, InFrame(frame, frame.StandardBar()), QStringLiteral("Toolbar"));
            NamePart(painter, InFrame(frame, frame.View()), QStringLiteral("Canvas"));
            // Parts that are absent or hidden at this size get no frame.
            if (QWidget* palette = frame.PalettePanel(); palette && palette->isVisible())
                NamePart(painter, InFrame(frame, palette), QStringLiteral("Images (palette)"));
            const QStringList names = { QStringLiteral("Adjustment"), QStringLiteral("Quick Help") };
            // Names and pane ids are paired by index, so the two lists must keep the same length
            // and order.
            const QList<int> ids = { PaneId::Adjustment, PaneId::QuickHelp };
            for (int i = 0; i < ids.size(); ++i) {
                QDockWidget* pane = frame.Pane(ids.at(i));
                if (pane && pane->isVisible())
                    NamePart(painter, InFrame(frame, pane), names.at(i));
            }
            if (QWidget* list = frame.ObjectList(); list && list->isVisible())
                NamePart(painter, InFrame(frame, list), QStringLiteral("Object list"));
        }
        pictures.Save(picture, QStringLiteral("window-%1x%2").arg(size.width()).arg(size.height()));
        // The adjustment pane alone is saved once, from the smaller window.
        if (size.width() == 1366) {
            if (QDockWidget* pane = frame.Pane(PaneId::Adjustment))
                pictures.Save(pane->grab(), QStringLiteral("pane-adjustment"));
        }
        frame.hide();
    }
}

/// Each example as it opens, in the main window at a laptop's and a
/// desktop's size, and its whole canvas for the manual's list of examples.
void ExamplePictures(const QString& examplesFolder, CPictureFolder& pictures)
{
    const QDir folder(examplesFolder);
    // Only files matching *.mlproj, sorted by name; each is opened three times: once for each
    // window size and once for the canvas render.
    for (const QString& file : folder.entryList({ QStringLiteral("*.mlproj") }, QDir::Files, QDir::Name)) {
        // completeBaseName drops only the last suffix: "Thermostat.mlproj" gives "Thermostat", so
        // the file is "example-Thermostat-1366x768".
        const QString name = QFileInfo(file).completeBaseName();
        for (const QSize size : { QSize(1366, 768), QSize(1920, 1080) }) {
            CMenuloomDoc document;
            document.OpenDocument(folder.filePath(file));
            CSystemFileDialogs dialogs;
            CMainFrame frame(document, dialogs);
            frame.resize(size);
            frame.move(0, 0);
            Settle(frame);
            pictures.Save(frame.grab(), QStringLiteral("example-%1-%2x%3").arg(name).arg(size.width()).arg(size.height()));
            frame.hide();
        }
        // A fresh document for the render, so the whole design is drawn without any window around
        // it.
        CMenuloomDoc document;
        document.OpenDocument(folder.filePath(file));
        pictures.Save(RenderCanvas(document.Design()), QStringLiteral("example-%1").arg(name));
    }
}

/// What was painted on a plain background, with a margin.
QRect PaintedArea(const QImage& image, int margin)
{
    // The top-left pixel is taken as the background, so that corner must be unpainted for the crop
    // to be right.
    const QRgb background = image.pixel(0, 0);
    QRect painted;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Adding 1 x 1 rectangles together grows the smallest rectangle that holds every pixel
            // differing from the background.
            if (line[x] != background)
                painted |= QRect(x, y, 1, 1);
        }
    }
    // The margin is added and the result clipped to the image: pixels from (100, 80) to (299, 179)
    // with margin 24 give (76, 56) to (323, 203), unless that runs past the image's edge.
    return painted.adjusted(-margin, -margin, margin, margin).intersected(image.rect());
}

/// Each kind of block as the canvas draws it, with its outputs and their
/// names, alone on the canvas at twice its size.
void BlockPictures(const QString& example, CPictureFolder& pictures)
{
    // A preferred entry names the block wanted for the picture; null takes the first block of the
    // type.
    const struct {
        int type;
        const char* name;
        const char* preferred;
    } kinds[] = {
        { BlockType::Display, "block-display", nullptr },
        { BlockType::Rotary, "block-encoder", nullptr },
        { BlockType::Button, "block-button", nullptr },
        { BlockType::StartUp, "block-startup", nullptr },
        { BlockType::Screen, "block-screen", "ID_ROOM" },
        { BlockType::Menu, "block-menu", "ID_MAIN" },
        { BlockType::Code, "block-code", "raiseSetpoint" },
        { BlockType::EmptyFunction, "block-emptyfunction", nullptr },
    };
    for (const auto& kind : kinds) {
        CMenuloomDoc document;
        document.OpenDocument(example);
        CDesignGraph& design = document.Design();
        // No example uses an empty function; one more block shows it.
        if (kind.type == BlockType::EmptyFunction) {
            // The new block is placed at (400, 400) and given a function name, so it is drawn with
            // a name like the others.
            CGraphicObject* function = design.FindBlock(design.AddBlock(BlockType::EmptyFunction, 400, 400));
            function->m_params.Entries()[size_t(CodeParam::FunctionName)].text = "saveSettings";
            function->UpdateFromParams();
        }
        // The preferred block is tried first; if the example lacks it, the first block of the type
        // is used instead.
        CGraphicObject* block = kind.preferred ? Block(design, kind.preferred) : nullptr;
        if (!block)
            block = FirstOfType(design, kind.type);
        if (!block) {
            std::fprintf(stderr, "screenshots: %s has no block for %s\n", qPrintable(example), kind.name);
            continue;
        }
        // Ids are gathered first and deleted afterwards, so the block list is never changed while
        // it is being walked.
        const int keep = block->m_id;
        std::vector<int> others;
        for (const auto& other : design.Blocks()) {
            if (other->m_id != keep)
                others.push_back(other->m_id);
        }
        for (const int id : others)
            design.DeleteBlock(id);

        // The image is the canvas size times the scale, and the painter is scaled to match so the
        // design draws in its own coordinates: a 1200 x 900 canvas gives a 2400 x 1800 image.
        const int scale = 2;
        QImage canvas(design.m_canvasWidth * scale, design.m_canvasHeight * scale, QImage::Format_RGB32);
        {
            QPainter painter(&canvas);
            painter.scale(scale, scale);
            PrepareCanvasPainter(painter);
            PaintDesign(painter, design, 0, 0);
        }
        // The margin is 12 canvas units, which is 24 pixels at this scale, around the single
        // remaining block.
        pictures.Save(canvas.copy(PaintedArea(canvas, 12 * scale)), QString::fromLatin1(kind.name));
    }
}

/// The editors, each open on a block of the example: a screen with fields,
/// the main menu and a code block.
void EditorPictures(const QString& example, CPictureFolder& pictures)
{
    CMenuloomDoc document;
    document.OpenDocument(example);
    CDesignGraph& design = document.Design();
    // Each editor is shown only if the example has the named block; a missing block just leaves
    // its pictures out.
    if (CGraphicObject* screen = Block(design, "ID_ROOM")) {
        CScreenDialog dialog(*screen);
        Settle(dialog);
        pictures.Save(dialog.grab(), QStringLiteral("editor-screen"));
        pictures.Save(dialog.Lcd()->grab(), QStringLiteral("lcd-fields-designer"));
        dialog.hide();
    }
    if (CGraphicObject* menu = Block(design, "ID_MAIN")) {
        CMenuEditDlg dialog(design, *menu, 0);
        Settle(dialog);
        pictures.Save(dialog.grab(), QStringLiteral("editor-menu"));
        dialog.hide();
    }
    if (CGraphicObject* code = Block(design, "toggleBacklight")) {
        // The signature line takes the block's function name converted from CP1252; the "Called
        // by" line is fixed text, not read from the design.
        CCodeEditDlg dialog(QStringLiteral("Code"), QStringLiteral("void %1()").arg(FromCp1252(code->m_functionName)),
            QStringLiteral("Called by: ID_SETTINGS (Backlight = ID_SETTINGS_BACKLIGHT)"), code->m_code);
        // A fixed size so the code editor's picture is the same on every run.
        dialog.resize(760, 340);
        Settle(dialog);
        pictures.Save(dialog.grab(), QStringLiteral("editor-code"));
        dialog.hide();
    }
}

/// The example running in the Device pane: the whole window at both sizes
/// for review, and the pane and its LCD alone for the manual. Says so and
/// leaves them out when no Arduino tool or no mlsim is there.
void DevicePictures(const QString& example, const QString& scratch, CPictureFolder& pictures)
{
    // If the device fails to run at the first size, the function returns and both sizes are left
    // out, without lowering Ok.
    for (const QSize size : { QSize(1366, 768), QSize(1920, 1080) }) {
        CMenuloomDoc document;
        document.OpenDocument(example);
        CSystemFileDialogs dialogs;
        CMainFrame frame(document, dialogs);
        frame.LiveDevice().Run().SetScratchFolder(scratch);
        frame.resize(size);
        frame.move(0, 0);
        Settle(frame);
        frame.Action(CommandId::RunSimulated)->trigger();
        CDevicePane* pane = frame.LiveDevice().Pane();
        QLabel* status = pane->StatusLabel();
        // Waits up to 300000 ms (five minutes) for the status line to begin with the first-frame
        // text, since the first build also compiles the Arduino core.
        const bool running = QTest::qWaitFor(
            [status] { return status->text().startsWith(QStringLiteral("Running: first frame")); }, 300000);
        if (!running) {
            std::fprintf(stderr, "screenshots: the device did not run: %s\n", qPrintable(status->text()));
            frame.LiveDevice().Run().Stop();
            return;
        }
        // Past the splash screen, to a screen whose fields show readings:
        // the room sensor (a TMP36 on A0) reads 0.75 V, 25 degrees.
        QSlider* sensor = nullptr;
        // The slider is looked up by object name for up to 10 s; if it never appears the reading
        // stays as the pane started, and the pictures are still taken.
        if (QTest::qWaitFor(
                [&] { return (sensor = pane->findChild<QSlider*>(QStringLiteral("analogA0"))) != nullptr; }, 10000))
            sensor->setValue(75);
        // Four seconds for the device to pass its splash screen and show the new reading.
        QTest::qWait(4000);
        pictures.Save(frame.grab(), QStringLiteral("device-window-%1x%2").arg(size.width()).arg(size.height()));
        // The pane and its LCD alone are saved once, from the smaller window.
        if (size.width() == 1366) {
            pictures.Save(frame.LiveDevice().Dock()->grab(), QStringLiteral("pane-device"));
            pictures.Save(pane->Lcd()->grab(), QStringLiteral("lcd-fields-device"));
        }
        frame.LiveDevice().Run().Stop();
        // The modified flag is cleared before the frame and document go out of scope.
        document.SetModifiedFlag(false);
        frame.hide();
    }
}

} // namespace

bool MakeManualPictures(const QString& examplesFolder, const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "screenshots: cannot make %s\n", qPrintable(folder));
        return false;
    }
    // The window, block, editor and device pictures all use the one example named by kExample;
    // only the example pictures go through the whole folder.
    const QString example = QDir(examplesFolder).filePath(QString::fromLatin1(kExample));
    CPictureFolder pictures(folder);
    WindowPictures(example, pictures);
    ExamplePictures(examplesFolder, pictures);
    BlockPictures(example, pictures);
    EditorPictures(example, pictures);
    // The device's scratch folder is made inside the output folder.
    DevicePictures(example, QDir(folder).filePath(QStringLiteral("live-device")), pictures);
    // False only when some save failed; pictures left out for a missing block or a device that did
    // not run leave this true.
    return pictures.Ok();
}
