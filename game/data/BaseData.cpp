/*
 * Passes the record's authored fields to the visitor, after the asset's own.
 */
#include "game/data/BaseData.h"

#include "engine/core/Fields.h"

void BaseData::Fields(engine::FieldVisitor& v) {
    Asset::Fields(v);
    v("ID", ID);
    v("Name", Name);
    v("Description", Description);
    v("Avatar", Avatar);
    v("SortPriority", SortPriority);
}
