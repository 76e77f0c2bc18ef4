#pragma once

#include <cstdint>

/// The modal editors a block can ask for. They belong to the widget layer:
/// the model only says which one a gesture asks for, and the designer
/// opens it (see CMenuloomDoc::EditorRequested).
enum class BlockEditor {
    None,
    /// The screen designer, on the screen's lines.
    ScreenLines,
    /// The menu editor, on the menu's items.
    MenuItems,
    /// The code editor, on a code or empty-function block's body.
    Code,
};

/// "Edit block N's lines / items / code".
struct CEditorRequest {
    int32_t blockId = 0;
    BlockEditor editor = BlockEditor::None;

    explicit operator bool() const { return editor != BlockEditor::None && blockId != 0; }
    bool operator==(const CEditorRequest&) const = default;
};
