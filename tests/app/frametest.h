#pragma once

#include "app/mainframe.h"
#include "apptestsupport.h"
#include "canvas/menuloomview.h"
#include "model/menuloomdoc.h"

#include <QTest>

#include <memory>

/// The main window on a fresh document, shown and active, so keys typed
/// into the window reach whatever has the keyboard focus.
class FrameTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_document = std::make_unique<CMenuloomDoc>();
        m_frame = std::make_unique<CMainFrame>(*m_document, m_dialogs);
        m_frame->resize(1366, 768);
        m_frame->show();
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    }
    void TearDown() override
    {
        m_document->SetModifiedFlag(false);
        m_frame->close();
        m_frame.reset();
        AppTest::TearDown();
    }

    CDesignGraph& Graph() { return m_document->Design(); }
    CMenuloomView& View() { return *m_frame->View(); }
    /// A key typed into the window, delivered to the focus widget as the
    /// window system would.
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_frame->windowHandle(), key, modifiers);
    }
    QPoint PixelPos(int id)
    {
        const CRect rect = Graph().FindBlock(id)->PixelRect(Graph().m_canvasWidth, Graph().m_canvasHeight, 0, 0);
        return { rect.left, rect.top };
    }

    ScriptedFileDialogs m_dialogs;
    std::unique_ptr<CMenuloomDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
};
