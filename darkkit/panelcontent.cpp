/*
 * Finds the lowest bottom edge among the direct children and adds the margin; with no children the
 * result is the margin alone.
 */
#include "darkkit/panelcontent.h"

#include <QWidget>

#include <algorithm>

int MeasurePanelContent(const QWidget* content, int margin)
{
    int bottom = 0;
    for (const QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        bottom = std::max(bottom, child->geometry().y() + child->height());
    return bottom + margin;
}
