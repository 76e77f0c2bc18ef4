#pragma once

class QWidget;

/// Bottom of the lowest child plus the margin below it: controls are placed
/// in pixels, so this is the height a panel's content needs.
int MeasurePanelContent(const QWidget* content, int margin);
