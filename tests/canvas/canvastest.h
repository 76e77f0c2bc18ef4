#pragma once

#include "canvas/menuloomview.h"
#include "darkkit/blacksimplelist.h"
#include "model/blocktypes.h"
#include "model/menuloomdoc.h"
#include "panels/pane2dlg.h"
#include "panels/rightpanelapply.h"

#include "../support/settingssandbox.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

/// A shown canvas on a fresh document, with its own empty settings, and the
/// panes that follow the document: the object list and the properties. The
/// default window is larger than the canvas, so the canvas sits centred
/// and one canvas pixel is one client pixel unless a test zooms.
class CanvasTest : public ::testing::Test {
protected:
    static constexpr QSize kRoomySize { 2000, 1200 };

    void SetUp() override
    {
        ASSERT_TRUE(m_settings.Install());
        m_document = std::make_unique<CMenuloomDoc>();
        m_objectList = std::make_unique<CRightPanelApply>(*m_document);
        m_properties = std::make_unique<CPane2Dlg>(*m_document);
        m_view = std::make_unique<CMenuloomView>(*m_document);
        m_view->resize(kRoomySize);
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    }

    CDesignGraph& Graph() { return m_document->Design(); }
    CGraphicObject& Block(int id) { return *Graph().FindBlock(id); }
    int Add(int type, int x, int y) { return Graph().AddBlock(type, x, y); }
    QPoint PixelPos(int id)
    {
        const CRect rect = Block(id).PixelRect(Graph().m_canvasWidth, Graph().m_canvasHeight, 0, 0);
        return { rect.left, rect.top };
    }

    /// Client point of a canvas point.
    QPoint At(int x, int y) { return m_view->CanvasToClient({ x, y }); }
    /// Client point of a block's canvas pixel, relative to its top-left.
    QPoint Inside(int id, int dx = 10, int dy = 10)
    {
        const QPoint corner = PixelPos(id);
        return At(corner.x() + dx, corner.y() + dy);
    }
    /// Client point of the anchor of a block's connector (10 + i: item i).
    /// Painted first: a menu places its item connectors while it draws.
    QPoint ConnectorPoint(int id, int key)
    {
        m_view->repaint();
        const CGraphicObject& block = Block(id);
        const CConnectorPoints points
            = block.ConnectorPoints(key, block.PixelRect(Graph().m_canvasWidth, Graph().m_canvasHeight, 0, 0));
        return At(points.anchor.x, points.anchor.y);
    }

    void Press(QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mousePress(m_view.get(), Qt::LeftButton, keys, at);
    }
    void Move(QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mouseEvent(QTest::MouseMove, m_view.get(), Qt::NoButton, keys, at);
    }
    void Release(QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, keys, at);
    }
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        Press(from, keys);
        Move(to, keys);
        Release(to, keys);
    }

    /// The blocks the object list shows, top row first.
    std::vector<int32_t> ListedBlocks() const
    {
        std::vector<int32_t> ids;
        for (int row = 0; row < m_objectList->List()->RowCount(); ++row)
            ids.push_back(m_objectList->List()->RowData(row));
        return ids;
    }
    /// The block whose row the object list marks; -1 for none.
    int ListedSelection() const { return m_objectList->List()->SelectedData(); }
    /// The block whose rows the properties pane shows; -1 for none.
    int ShownProperties() const { return m_properties->ShownBlock(); }

    SettingsSandbox m_settings;
    std::unique_ptr<CMenuloomDoc> m_document;
    std::unique_ptr<CRightPanelApply> m_objectList;
    std::unique_ptr<CPane2Dlg> m_properties;
    std::unique_ptr<CMenuloomView> m_view;
};

/// A design of a screen linked (NEXT) to a code block, a second code block
/// and a menu, saved a moment ago: nothing counts as modified and the
/// history is empty.
class SavedDesignTest : public CanvasTest {
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        m_screen = Add(BlockType::Screen, 200, 200);
        m_linked = Add(BlockType::Code, 700, 200);
        m_other = Add(BlockType::Code, 700, 600);
        m_menu = Add(BlockType::Menu, 1200, 200);
        Graph().SetLink(m_screen, m_linked, ConnectorKind::Next);
        m_document->SetModifiedFlag(false);
    }

public:
    int m_screen = 0;
    int m_linked = 0;
    int m_other = 0;
    int m_menu = 0;
};
