/*
 * Copies one experience row from its element; the field table is static, so it is built once and
 * shared by all rows.
 */
#include "game/model/data/XPData.h"

XPData::XPData(const pugi::xml_node& element) {
    static const XMLFieldTable fields = {
        XMLField::integer("id", &XPData::id),
        XMLField::integer("min_xp", &XPData::min_xp),
        XMLField::integer("coins", &XPData::coins),
        XMLField::integer("powerups", &XPData::powerups),
        XMLField::integer("puzzleId", &XPData::puzzleId),
        XMLField::text("name", &XPData::name),
    };
    fill(element, fields);
}
