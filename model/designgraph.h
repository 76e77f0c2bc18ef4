#pragma once

#include "model/graphicobject.h"
#include "model/linkcache.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CArchive;
class QPainter;
class CButtonUsage;

/// The name and id of the block at a list position (the object list).
struct CBlockNameAt {
    std::string name;
    int32_t id = 0;
};

/// A connector found under the pointer and the block that owns it.
struct CConnectorHit {
    int key = 0;
    int32_t blockId = 0;
};

/// Why a push button cannot be wired as it stands.
enum class ButtonConflict {
    /// Another button, or the encoder, already fires its trigger.
    Trigger,
    /// Another button, or the encoder, already sits on its pin.
    Pin,
};

/// A push button that clashes with another button or the encoder.
struct CButtonConflict {
    int32_t id = 0;
    ButtonConflict kind = ButtonConflict::Pin;

    bool operator==(const CButtonConflict&) const = default;
};

/// A push button found by its trigger.
struct CButtonAtTrigger {
    int32_t id = 0;
    int32_t pin = 0;
};

/// What the generator needs of the first display block; variant -1 when
/// the design has none.
struct CDisplaySettings {
    int32_t variant = -1;
    int32_t address = -1;
};

/// What a press on the canvas did (CDesignGraph::SelectAt).
struct CPressResult {
    /// The selection changed, or the press started a group move: repaint.
    bool repaint = false;
    /// The block under the pointer; 0 on empty canvas.
    int32_t blockId = 0;
    /// The press made another block the first selected one without Shift:
    /// a drag of it waits for the pointer to leave a small dead zone, so a
    /// click that trembles does not move what it selects.
    bool freshSelection = false;
};

/// A double-click on the canvas (CDesignGraph::OpenAt).
struct COpenResult {
    bool selectionChanged = false;
    /// The editor of a newly selected single block, when it has one.
    CEditorRequest editor;
};

/// The arrow keys that nudge the selection.
enum class NudgeKey { Left, Up, Right, Down, Other };

/// How much of the block pictures (previews) one paint may render, in bytes
/// of picture, so that a view stays responsive however many a design holds:
/// the others are drawn as placeholders, and `pending` asks for another paint
/// to render more.
struct CPictureRendering {
    size_t limitBytes = 0;
    size_t renderedBytes = 0;
    bool pending = false;
};

/// What a view marks on the design besides the selection. It belongs to the
/// view that shows it: never saved, never undone.
struct CViewMarks {
    /// A block a check refused; its halo is drawn red.
    int32_t problemId = 0;
    /// The screen or menu the simulated device shows now; its halo is drawn
    /// green.
    int32_t liveId = 0;
};

/// The whole design of one project: the blocks (their list order is the
/// stacking order on the canvas), the counters that hand out ids and text
/// IDs, the canvas and the selection, which the edit history restores with
/// the design. It is the only creator of blocks and the single place where
/// links are set and identifiers checked. What belongs to a view or a
/// gesture (a drag, the red and green halos) and the copy buffer live with
/// the view and the document.
class CDesignGraph {
public:
    CDesignGraph();
    ~CDesignGraph();
    CDesignGraph(CDesignGraph&&) noexcept;
    CDesignGraph& operator=(CDesignGraph&&) noexcept;

    // Creation and lookup
    /// The block class of a BlockType; null for 0, 2 and above 9.
    static std::unique_ptr<CGraphicObject> CreateBlock(int type);
    /// Adds a block of its class's default size with its top-left corner at
    /// canvas pixel (x, y); returns its id or -1 for an unknown type (the id
    /// counter advances either way). Width and height are not used.
    int AddBlock(int type, int x, int y, int width = 100, int height = 100);
    std::string MakeTextId(int type, int id);
    CGraphicObject* FindBlock(int id);
    const CGraphicObject* FindBlock(int id) const;
    int FindBlockOfType(int type) const;
    int FindFirstScreenOrMenu() const;
    std::string GetTextId(int id) const;
    CBlockNameAt GetBlockNameAt(int index) const;
    /// The palette icon of a block type; empty for an unknown type.
    static QString IconPath(int type);
    /// The topmost block whose rectangle holds the canvas point, or 0.
    int BlockAtPoint(int x, int y) const;
    CConnectorHit ConnectorAtPoint(int x, int y, int canvasW, int canvasH, int originX, int originY) const;

    const std::vector<std::unique_ptr<CGraphicObject>>& Blocks() const { return m_blocks; }
    int BlockCount() const { return static_cast<int>(m_blocks.size()); }

    // Links
    /// Links only to a block with an input, or unlinks (target 0 or a block
    /// that does not exist).
    void SetLink(int sourceId, int targetId, int key);

    // Deleting
    /// Links to the block stay as dangling targets.
    void DeleteBlock(int id);
    void DeleteSelection();
    /// Removes every block and the sketch declarations and restarts the ids;
    /// the menu and screen numbers and the canvas stay.
    void Clear();

    // Selection, in the order blocks were selected
    void SelectOnly(int id);
    void SetSelection(int id);
    void ToggleSelection(int id);
    /// Puts back a selection saved earlier, exactly as it was (a deleted
    /// block stays in the selection, as after DeleteSelection).
    void RestoreSelection(const std::vector<int32_t>& ids);
    bool IsSelected(int id) const;
    bool HasSelection() const { return !m_selection.empty(); }
    int FirstSelected() const { return m_selection.empty() ? -1 : m_selection.front(); }
    const std::vector<int32_t>& Selection() const { return m_selection; }
    CGraphParameter* SelectedParameters();
    void MarkSelectedDirty();
    /// Hands a press of a button row to the first selected block, then sets
    /// the row back to unpressed; returns the editor the row asks for.
    CEditorRequest PressSelectedButton(int index, double value);

    // Mouse editing, in canvas pixels; shift is the state of the Shift key.
    /// A press: selects as the canvas does (see CBlockDrag for the move
    /// that may follow).
    CPressResult SelectAt(int x, int y, bool shift);
    /// Puts a block's top-left corner at canvas pixel (x, y), kept on the
    /// canvas; returns whether its pixel position changed.
    bool MoveBlockTo(int id, int64_t x, int64_t y);
    /// A double-click: selects as a press does and asks for the editor of a
    /// newly selected single block.
    COpenResult OpenAt(int x, int y, bool shift);
    /// Moves the selection 1 pixel, 10 with Shift.
    void NudgeSelection(NudgeKey key, bool shift);

    // Copies
    /// The items of all menus of the design.
    size_t MenuItemCount() const;
    /// Whether copies of these blocks keep the design within what a project
    /// file may hold; Paste makes none when they would not.
    bool PasteFits(const std::vector<int32_t>& copied) const;
    /// Duplicates every copied block that still exists, a step of 20 pixels
    /// right of and below the originals, and further for each copy already
    /// lying there, so repeated pastes fan out instead of stacking. Links
    /// between copied blocks join the copies; links leading out stay. The
    /// copies become the selection; their ids are returned in buffer order.
    std::vector<int32_t> Paste(const std::vector<int32_t>& copied);
    /// A new block of the source's type at its position moved by (dx, dy)
    /// canvas pixels, keeping everything of the source except what must be
    /// unique in a design: ids, identifiers, item IDs, a button's pin and
    /// trigger. Links are copied as they are. Returns the new id.
    int DuplicateBlock(const CGraphicObject& source, int dx = 20, int dy = 20);
    /// Selects every block, in list order.
    void SelectAll();

    // Consistency and checks
    /// Derives identifiers from parameters, marks duplicated identifiers and
    /// copies the display variant into every block.
    void RefreshBlocks();
    int FindIdenticalTextId(const std::string& text, int exceptId) const;
    int FindIdenticalFunctionName(const std::string& text, int exceptId) const;
    bool IsPinUsed(int pin, int exceptId) const;
    bool IsTriggerUsed(int trigger, int exceptId) const;
    int NextFreePin() const;
    int NextFreeTrigger() const;
    /// The push buttons whose trigger or pin another button or the encoder
    /// already takes, in block order; one that clashes on both is told by its
    /// pin. The encoder's own push switch (pin 4 firing SEL) clashes with
    /// nothing, and any number of User buttons share their trigger.
    std::vector<CButtonConflict> ButtonConflicts() const;
    CButtonAtTrigger FindButtonByTrigger(int trigger) const;
    /// The pins of the push buttons whose trigger is User, in block order.
    std::vector<int32_t> UserButtonPins() const;
    CDisplaySettings GetDisplaySettings() const;
    /// The first menu item ID (upper case) that occurs twice, or "".
    std::string FindDuplicateMenuItemId() const;
    /// Whether a menu item other than `except`, in any menu, already has
    /// this ID, typed or made from its label (see ItemIdentifier).
    bool IsMenuItemIdTaken(const std::string& id, const CMenuItemEntry& except) const;
    /// Which outputs lead to a block, for the comment above its function in
    /// the sketch: "ID_MENU1 (Start = ID_MENU1_START)ID_SCREEN1 (NEXT), ".
    std::string DescribeIncomingLinks(int id) const;
    /// DescribeIncomingLinks of every linked block at once, keyed by id: one
    /// pass over the design instead of one per block.
    std::unordered_map<int, std::string> DescribeAllIncomingLinks() const;

    // Painting
    void FillBackground(QPainter& painter, int width, int height, int x, int y) const;
    /// Paints the halo of a single selected block and the view's marks, every
    /// block in view with its error label, every link and the marks of a
    /// multiple selection. Returns true when a block changed its size while
    /// drawn: paint once more then.
    bool Draw(QPainter& painter, int canvasW, int canvasH, int originX, int originY,
        CPictureRendering* rendering = nullptr, const CViewMarks& marks = {});
    /// One link, from an output of the block drawn in sourceRect.
    void DrawLink(QPainter& painter, const CConnector& connector, const CRect& sourceRect, int canvasW, int canvasH,
        int originX, int originY) const;

    /// Writes or reads the design part of a project file. Reading starts
    /// with Clear and throws CArchiveError on damaged input.
    void Serialize(CArchive& ar);
    /// Reads as Serialize does but leaves every saved field exactly as the
    /// file holds it: no identifier is derived and no mark computed. For
    /// tools that show or copy a file rather than edit it.
    void LoadAsStored(CArchive& ar);
    /// Takes what Clear keeps (counters, canvas, layer), so a
    /// project can be loaded into a fresh graph that replaces this one only
    /// when the whole file was read.
    void CopySettingsFrom(const CDesignGraph& other);

    // Saved settings of the design.
    int32_t m_nextId = 0;
    std::string m_layerName = "LAYER_0";
    int32_t m_reserved = 0;
    int32_t m_canvasWidth = 1920;
    int32_t m_canvasHeight = 1080;
    /// COLORREF, 0x00BBGGRR.
    uint32_t m_background = 0x00262525;
    int32_t m_nextMenuNumber = 1;
    int32_t m_nextScreenNumber = 1;
    /// The sketch's own declarations (includes, global variables, helpers
    /// several code blocks share), written above the generated functions.
    /// Part of the design, so New empties it and undo reaches it.
    std::string m_sketchDeclarations;

private:
    /// Steps of AddBlock up to, not including, adding it to the list.
    void InitNewBlock(CGraphicObject& block, int type, int id, int x, int y, const CButtonUsage& usage);
    int AllocateId();
    void Load(CArchive& ar, bool refresh);
    /// Reads what follows the trailer (see m_sketchDeclarations).
    void LoadExtensions(CArchive& ar);
    void Store(CArchive& ar);

    /// The links' ends as a paint draws them.
    CLinkEnds LinkEndsOf(const CConnector& connector, const CRect& sourceRect, const CGraphicObject& target,
        int canvasW, int canvasH, int originX, int originY) const;

    std::vector<std::unique_ptr<CGraphicObject>> m_blocks;
    std::vector<int32_t> m_selection;
    /// Derived from the blocks for painting; a graph read from a snapshot or
    /// a file starts without.
    CLinkPictureCache m_linkPictures;
};
