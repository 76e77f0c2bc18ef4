#pragma once

#include "model/blockeditors.h"
#include "model/connector.h"
#include "model/geometry.h"
#include "model/graphparameter.h"
#include "model/quickbitmap.h"

#include <QColor>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CArchive;
class QPainter;

/// Where a link leaves or enters a block: the connector's point on the
/// block edge and the point 5 pixels outside it.
struct CConnectorPoints {
    CPoint anchor;
    CPoint outer;
    friend bool operator==(const CConnectorPoints&, const CConnectorPoints&) = default;
};

/// Base of every block on the design canvas. The concrete classes only set
/// defaults and override a few operations; the design graph creates, numbers,
/// links and destroys blocks. Placement is stored as fractions of the canvas
/// so a design does not depend on the canvas resolution.
class CGraphicObject {
public:
    CGraphicObject();
    virtual ~CGraphicObject();
    CGraphicObject(const CGraphicObject&) = delete;
    CGraphicObject& operator=(const CGraphicObject&) = delete;

    /// Clears the parameter list and fills it with the class's defaults.
    virtual void BuildParameters();
    /// Paints the block; the base fills its rectangle white.
    virtual void DrawBlock(QPainter& painter, int canvasW, int canvasH, int originX, int originY);
    /// Paints every visible output with its label; inputs are never drawn.
    virtual void DrawConnectors(QPainter& painter, const CRect& rect);
    /// A button row was pressed in the properties pane: the editor the row
    /// asks for, None when the block has no action for it.
    virtual BlockEditor OnParamButton(int index, double value);
    virtual void ReadDisplayType() { }
    /// The editor a double-click asks for; None when the block has none.
    virtual BlockEditor Editor() const { return BlockEditor::None; }
    /// Derives the identifiers from the edited parameters.
    virtual void UpdateFromParams() { }
    /// How many parameter rows the block record on file holds: rows added
    /// later keep their value after the file's trailer instead.
    virtual int StoredParamCount() const { return m_params.GetCount(); }
    /// Adds the rows a file's record lacks and shows in them what was read
    /// after the trailer.
    virtual void CompleteParameters() { }
    /// Bytes of the pictures the block keeps between paints (a preview, a
    /// stretched icon); giving them up makes the next paint render them again.
    virtual size_t CachedPictureBytes() const { return m_icon.StretchedBytes(); }
    virtual void ReleaseCachedPicture() { m_icon.DropStretched(); }
    /// Whether drawing the block would first render its picture, and what
    /// is drawn instead when a paint has rendered all it may.
    virtual bool PictureNeedsRendering() const { return false; }
    virtual void DrawPlaceholder(QPainter& painter, int canvasW, int canvasH, int originX, int originY)
    {
        DrawBlock(painter, canvasW, canvasH, originX, originY);
    }

    // Identity and geometry
    CRect PixelRect(int canvasW, int canvasH, int originX, int originY) const;
    /// Keeps the block inside the canvas and at least m_minSize big;
    /// returns whether anything changed.
    bool ClampToCanvas(int canvasW, int canvasH);
    void SetDefaultSize(int width, int height);

    // Connectors and items
    /// An empty label becomes the kind's name (SEL, NEXT, PREV, BACK).
    CConnector& AddConnector(int32_t kind, double posX, double posY, const std::string& label = {});
    /// Appends "Item n", n being the number of items before the call. The
    /// reference is valid until the item list changes.
    CMenuItemEntry& AddMenuItem();
    /// Links every connector of that kind, and the item (key - 10) when the
    /// key addresses an item.
    void SetLinkTarget(int key, int32_t targetId);
    /// The first link among the connectors of that kind, 0 when none;
    /// items are not searched.
    int32_t GetLinkTarget(int key) const;
    /// The link of the output a key addresses, as SetLinkTarget sets it:
    /// a connector of that kind, else the menu item the key names.
    int32_t OutputTarget(int key) const;
    bool HasInput() const;
    void SetConnectorPlacement(int key, double posX, double posY, int32_t hidden);
    /// The key of the visible connector under the point (items give
    /// 10 + index), 0 when none.
    int ConnectorAt(int x, int y, int canvasW, int canvasH, int originX, int originY) const;
    /// Anchor and outer point of the connector with that key; (0, 0) twice
    /// when the block has none.
    CConnectorPoints ConnectorPoints(int key, const CRect& rect) const;
    /// Anchor and outer point of the Input connector nearest to (x, y).
    CConnectorPoints NearestInput(int x, int y, const CRect& rect) const;
    static CConnectorPoints PointsOf(const CConnector& connector, const CRect& rect);

    // Drawing shared by the block classes
    /// The icon from the Modules folder, fitted into the rectangle; a missing
    /// file is looked for once.
    void DrawIcon(QPainter& painter, const CRect& rect);
    /// The rounded selection halo behind the block; an invalid colour means
    /// the usual grey.
    void DrawHalo(QPainter& painter, int canvasW, int canvasH, int originX, int originY, QColor colour = {}) const;
    void DrawSelectionFrame(QPainter& painter, int canvasW, int canvasH, int originX, int originY, QColor colour) const;
    /// Draws one connector's dot and label.
    void DrawConnector(QPainter& painter, const CConnector& connector, const CRect& rect) const;

    // Identifiers
    /// Turns free text into a C identifier: optional upper case, spaces to
    /// underscores, punctuation removed; nothing else is changed.
    static std::string MakeIdentifier(std::string_view text, bool upper);
    /// "<TEXT ID>_<suffix>" as an identifier, for the IDs of menu items.
    std::string MakeChildIdentifier(std::string_view suffix) const;
    /// A menu item's ID as the sketch names it (before accents are
    /// dropped): the one the maker typed, else one made from the menu's ID
    /// and the item's label.
    std::string ItemIdentifier(const CMenuItemEntry& item) const;
    /// Takes the type, size (and position) and the item texts and IDs of
    /// another block; links, parameters and strings stay as they are.
    void CopyFrom(const CGraphicObject& other, bool withPosition);

    void Serialize(CArchive& ar);

    // Saved state and the class constants, as the generator and the file
    // format address them.
    CGraphParameter m_params;
    int32_t m_category = 0;
    int32_t m_flowKind = 0;
    /// 0 none, 1 identical text ID, 2 identical function name.
    int32_t m_errorMark = 0;
    int32_t m_margin = 6;
    /// Scratch values of one generator run; never saved.
    std::string m_menuStringsName;
    std::string m_exitItemId;
    std::string m_code;
    std::vector<CConnector> m_connectors;
    std::array<std::string, 4> m_lines;
    /// The first element is a menu's selection type; the rest stay 0.
    std::array<int32_t, 4> m_options {};
    CQuickBitmap m_icon;
    std::string m_iconName;
    int32_t m_id = -1;
    std::string m_textId;
    std::string m_functionName;
    int32_t m_defaultWidth = 80;
    int32_t m_defaultHeight = 20;
    std::string m_name = "unknown";
    int32_t m_type = 0;
    double m_x = 0;
    double m_y = 0;
    double m_width = 0;
    double m_height = 0;
    int32_t m_minSize = 20;
    int32_t m_pinDefault = 2;
    int32_t m_triggerDefault = 0;
    bool m_dirty = true;
    std::vector<CMenuItemEntry> m_items;
    int32_t m_sizeChanged = 0;
    /// 0 = 16x2, 1 = 20x4; copied from the display block to every block.
    int32_t m_displayType = 0;
    /// A display's "back to the start-up screen after so many seconds
    /// without input"; 0 is off.
    int32_t m_idleReturnSeconds = 0;
};

/// Smallest block record on file, with the type that precedes it.
constexpr size_t kMinBlockBytes = 4 + 4 + 4 + 3 + 4 * 8 + 4 + 4 * 4 + 1 + 3 * 4;
