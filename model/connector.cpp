#include "model/connector.h"

#include "model/archive.h"

void CConnector::Serialize(CArchive& ar)
{
    // The label comes first on file although it is the last field here.
    ar.String(label);
    ar.Double(posX);
    ar.Double(posY);
    ar.Int32(kind);
    ar.Int32(target);
    ar.Int32(hidden);
}

void CMenuItemEntry::Serialize(CArchive& ar)
{
    ar.String(text);
    ar.String(itemId);
    connector.Serialize(ar);
}
