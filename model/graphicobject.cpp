/*
 * A design block that stores its position and size as fractions of the canvas and turns them into
 * pixel rectangles when asked. Each output is addressed by one key, either a connector's kind or
 * FirstItemKey plus a menu item's index. Linking, hit testing and point lookup all use that key.
 * Serialize reads and writes every field in one fixed order and bounds the connector and item
 * counts while loading.
 */
#include "model/graphicobject.h"

#include "model/archive.h"
#include "model/cp1252.h"
#include "model/designlimits.h"

#include <algorithm>

CGraphicObject::CGraphicObject() = default;
CGraphicObject::~CGraphicObject() = default;

// Rebuilds the list from scratch, so the id caption always comes first and the name second.
void CGraphicObject::BuildParameters()
{
    m_params.Clear();
    m_params.AddEntry("Base ObjectbID: " + std::to_string(m_id), 0, 0, 1, ParamKind::Caption);
    m_params.AddEntry(m_name, 0, 0, 1, ParamKind::Text);
}

BlockEditor CGraphicObject::OnParamButton(int, double)
{
    return BlockEditor::None;
}

// Each edge is the fraction times the canvas side plus the origin, truncated; with canvasW 800,
// m_x 0.25, m_width 0.1 and originX 10, left is 210 and right 290.
CRect CGraphicObject::PixelRect(int canvasW, int canvasH, int originX, int originY) const
{
    CRect rect;
    rect.left = TruncToInt(canvasW * m_x + originX);
    rect.top = TruncToInt(canvasH * m_y + originY);
    // Geometry read from a file may be absurd; saturate rather than overflow.
    rect.right = SaturateToInt(int64_t(rect.left) + TruncToInt(canvasW * m_width));
    rect.bottom = SaturateToInt(int64_t(rect.top) + TruncToInt(canvasH * m_height));
    return rect;
}

// Moves the pixel rectangle inside the canvas and grows it to m_minSize pixels, and returns
// whether anything changed.
bool CGraphicObject::ClampToCanvas(int canvasW, int canvasH)
{
    const CRect rect = PixelRect(canvasW, canvasH, 0, 0);
    const int64_t width = int64_t(rect.right) - rect.left;
    const int64_t height = int64_t(rect.bottom) - rect.top;
    int64_t left = rect.left;
    int64_t top = rect.top;
    bool movedX = false;
    bool movedY = false;
    if (left < 0) {
        left = 0;
        movedX = true;
    }
    if (top < 0) {
        top = 0;
        movedY = true;
    }
    // The right and bottom checks run last and win: a block 900 wide at left 50 on an 800 canvas
    // ends at left -100.
    if (left + width > canvasW) {
        left = canvasW - width;
        movedX = true;
    }
    if (top + height > canvasH) {
        top = canvasH - height;
        movedY = true;
    }
    // Only what changed is written back: rewriting an untouched fraction from
    // whole pixels would shift the block by the lost fraction of a pixel.
    if (movedX)
        m_x = double(left) / canvasW;
    if (movedY)
        m_y = double(top) / canvasH;
    bool resized = false;
    // The minimum is in pixels: m_minSize 20 on an 800 canvas gives m_width 0.025.
    if (width < m_minSize) {
        m_width = double(m_minSize) / canvasW;
        resized = true;
    }
    if (height < m_minSize) {
        m_height = double(m_minSize) / canvasH;
        resized = true;
    }
    return movedX || movedY || resized;
}

void CGraphicObject::SetDefaultSize(int width, int height)
{
    m_defaultWidth = width;
    m_defaultHeight = height;
}

// An empty label takes the kind's name for the four menu outputs. The returned reference lasts
// only until the list grows again.
CConnector& CGraphicObject::AddConnector(int32_t kind, double posX, double posY, const std::string& label)
{
    CConnector connector;
    connector.kind = kind;
    connector.posX = posX;
    connector.posY = posY;
    connector.label = label;
    if (label.empty()) {
        switch (kind) {
        case ConnectorKind::Sel: connector.label = "SEL"; break;
        case ConnectorKind::Next: connector.label = "NEXT"; break;
        case ConnectorKind::Prev: connector.label = "PREV"; break;
        case ConnectorKind::Back: connector.label = "BACK"; break;
        default: break;
        }
    }
    m_connectors.push_back(connector);
    return m_connectors.back();
}

// The default text numbers the item by its index, so the first is "Item 0".
CMenuItemEntry& CGraphicObject::AddMenuItem()
{
    CMenuItemEntry item;
    item.text = "Item " + std::to_string(m_items.size());
    m_items.push_back(item);
    return m_items.back();
}

// Every connector of the kind takes the target, and a key in the item range also sets that item's
// connector, so one key can change both.
void CGraphicObject::SetLinkTarget(int key, int32_t targetId)
{
    for (CConnector& connector : m_connectors)
        if (connector.kind == key)
            connector.target = targetId;
    if (key >= ConnectorKind::FirstItemKey) {
        const size_t index = size_t(key - ConnectorKind::FirstItemKey);
        if (index < m_items.size())
            m_items[index].connector.target = targetId;
    }
}

// Only block connectors are searched, and a target of zero or less counts as no link.
int32_t CGraphicObject::GetLinkTarget(int key) const
{
    for (const CConnector& connector : m_connectors)
        if (connector.kind == key && connector.target > 0)
            return connector.target;
    return 0;
}

// Falls back to the item with that index. The key test runs first, so a key below the item range
// never uses the wrapped index.
int32_t CGraphicObject::OutputTarget(int key) const
{
    if (const int32_t target = GetLinkTarget(key))
        return target;
    const size_t index = size_t(key - ConnectorKind::FirstItemKey);
    return key >= ConnectorKind::FirstItemKey && index < m_items.size() ? m_items[index].connector.target : 0;
}

bool CGraphicObject::HasInput() const
{
    return std::any_of(
        m_connectors.begin(), m_connectors.end(), [](const CConnector& c) { return c.kind == ConnectorKind::Input; });
}

void CGraphicObject::SetConnectorPlacement(int key, double posX, double posY, int32_t hidden)
{
    for (CConnector& connector : m_connectors) {
        if (connector.kind == key) {
            connector.posX = posX;
            connector.posY = posY;
            connector.hidden = hidden;
        }
    }
}

// The anchor lies at the connector's fractions of the rectangle. The outer point sits 5 pixels
// outward on its edge, with left and right tested first. With left 100, width 50 and posX 1.0,
// anchor x is 150 and outer x is 155.
CConnectorPoints CGraphicObject::PointsOf(const CConnector& connector, const CRect& rect)
{
    CConnectorPoints points;
    points.anchor.x = TruncToInt(rect.left + rect.Width() * connector.posX);
    points.anchor.y = TruncToInt(rect.top + rect.Height() * connector.posY);
    points.outer = points.anchor;
    if (connector.posX == 1.0)
        points.outer.x += 5;
    else if (connector.posX == 0.0)
        points.outer.x -= 5;
    else if (connector.posY == 0.0)
        points.outer.y -= 5;
    else if (connector.posY == 1.0)
        points.outer.y += 5;
    return points;
}

namespace {

// Hidden connectors and kinds below Input never hit; the hit box is the half-open 10 by 10 square
// around the anchor.
bool Hits(const CConnector& connector, const CRect& rect, int x, int y)
{
    if (connector.hidden || connector.kind < ConnectorKind::Input)
        return false;
    const CPoint anchor = CGraphicObject::PointsOf(connector, rect).anchor;
    return x >= anchor.x - 5 && x < anchor.x + 5 && y >= anchor.y - 5 && y < anchor.y + 5;
}

} // namespace

// Block connectors are tried before items and the first hit wins; 0 means nothing was hit.
int CGraphicObject::ConnectorAt(int x, int y, int canvasW, int canvasH, int originX, int originY) const
{
    const CRect rect = PixelRect(canvasW, canvasH, originX, originY);
    for (const CConnector& connector : m_connectors)
        if (Hits(connector, rect, x, y))
            return connector.kind;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (Hits(m_items[i].connector, rect, x, y))
            return ConnectorKind::FirstItemKey + int(i);
    return 0;
}

CConnectorPoints CGraphicObject::ConnectorPoints(int key, const CRect& rect) const
{
    // The Flow key (100) lies in the item key range too; a block's own
    // connector of that kind wins, so Flow outputs are found.
    for (const CConnector& connector : m_connectors)
        if (connector.kind == key)
            return PointsOf(connector, rect);
    if (key >= ConnectorKind::FirstItemKey) {
        const size_t index = size_t(key - ConnectorKind::FirstItemKey);
        if (index < m_items.size())
            return PointsOf(m_items[index].connector, rect);
    }
    return {};
}

// Squared distances are kept in 64 bits. A later input must be strictly closer, so ties keep the
// earlier one.
CConnectorPoints CGraphicObject::NearestInput(int x, int y, const CRect& rect) const
{
    const CConnector* nearest = nullptr;
    long long nearestDistance = 0;
    for (const CConnector& connector : m_connectors) {
        if (connector.kind != ConnectorKind::Input)
            continue;
        const CPoint anchor = PointsOf(connector, rect).anchor;
        const long long dx = anchor.x - x;
        const long long dy = anchor.y - y;
        const long long distance = dx * dx + dy * dy;
        // The first input counts even when hidden; later ones only when shown.
        if (!nearest || (!connector.hidden && distance < nearestDistance)) {
            nearest = &connector;
            nearestDistance = distance;
        }
    }
    return nearest ? PointsOf(*nearest, rect) : CConnectorPoints {};
}

// Spaces become underscores, the listed punctuation is dropped and every other byte is kept; "a-b
// c.d" gives "ab_cd" without `upper`.
std::string CGraphicObject::MakeIdentifier(std::string_view text, bool upper)
{
    static constexpr std::string_view kRemoved = "+-*^&$%#~@:,;.\\/|!?()={}[]'\"><";
    const std::string source = upper ? UpperCp1252(text) : std::string(text);
    std::string identifier;
    identifier.reserve(source.size());
    for (char c : source) {
        if (c == ' ')
            identifier += '_';
        else if (kRemoved.find(c) == std::string_view::npos)
            identifier += c;
    }
    return identifier;
}

// The whole joined name goes through MakeIdentifier, so the suffix is cleaned and uppercased too.
std::string CGraphicObject::MakeChildIdentifier(std::string_view suffix) const
{
    std::string name = UpperCp1252(m_textId) + "_";
    name.append(suffix);
    return MakeIdentifier(name, true);
}

// An item's own id wins but is cleaned the same way; otherwise the name is built from the text id
// and item text.
std::string CGraphicObject::ItemIdentifier(const CMenuItemEntry& item) const
{
    return MakeIdentifier(item.itemId.empty() ? MakeChildIdentifier(item.text) : item.itemId, true);
}

// Only type, size, position when asked, and menu items are taken. Items are rebuilt from text, id
// and value, so their connectors start at defaults.
void CGraphicObject::CopyFrom(const CGraphicObject& other, bool withPosition)
{
    m_type = other.m_type;
    m_width = other.m_width;
    m_height = other.m_height;
    if (withPosition) {
        m_x = other.m_x;
        m_y = other.m_y;
    }
    m_items.clear();
    for (const CMenuItemEntry& source : other.m_items) {
        CMenuItemEntry item;
        item.text = source.text;
        item.itemId = source.itemId;
        item.value = source.value;
        // A copy's saved value is another setting: it gets its own slot.
        item.value.slot = kNoSlot;
        item.value.slotKey = 0;
        m_items.push_back(item);
    }
}

void CGraphicObject::Serialize(CArchive& ar)
{
    // The type fixed at construction is kept, so a stored block of another type is refused.
    const int32_t classType = m_type;
    ar.Int32(m_type);
    if (ar.IsLoading() && m_type != classType)
        ar.Fail("a block of type " + std::to_string(classType) + " says it is of type " + std::to_string(m_type));
    ar.Int32(m_id);
    ar.String(m_textId);
    ar.String(m_functionName);
    ar.String(m_name);
    ar.Double(m_x);
    ar.Double(m_y);
    ar.Double(m_width);
    ar.Double(m_height);
    // The lines and options carry no count; both sides rely on the arrays' own sizes.
    for (std::string& line : m_lines)
        ar.String(line);
    for (int32_t& option : m_options)
        ar.Int32(option);
    ar.String(m_code);

    if (ar.IsStoring()) {
        ar.WriteInt32(int32_t(m_connectors.size()));
    } else {
        m_connectors.clear();
        // Loading replaces the list with one sized from a count bounded by
        // DesignLimits::kMaxConnectors.
        m_connectors.resize(ar.ReadCount(kMinConnectorBytes, DesignLimits::kMaxConnectors, "connectors"));
    }
    for (CConnector& connector : m_connectors)
        connector.Serialize(ar);

    // When the stored count differs from the built one, a resized copy is written, so m_params
    // keeps all its entries.
    if (ar.IsStoring() && StoredParamCount() != m_params.GetCount()) {
        CGraphParameter stored = m_params;
        stored.Entries().resize(size_t(StoredParamCount()));
        stored.Serialize(ar);
    } else {
        m_params.Serialize(ar);
    }

    if (ar.IsStoring()) {
        ar.WriteInt32(int32_t(m_items.size()));
        for (CMenuItemEntry& item : m_items)
            item.Serialize(ar);
    } else {
        m_items.clear();
        // Each item starts from AddMenuItem's defaults before its fields are read.
        const int32_t count = ar.ReadCount(kMinMenuItemBytes, DesignLimits::kMaxMenuItems, "menu items");
        for (int32_t i = 0; i < count; ++i)
            AddMenuItem().Serialize(ar);
    }
}
