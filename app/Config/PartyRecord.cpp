/*
 * Decodes one customer or supplier object, member by member, without converting dates or phone
 * numbers.
 */
#include "PartyRecord.h"

#include "core/net/JsonDecode.h"

PartyRecord PartyRecord::fromJson(decode::Object json) {
    using namespace decode;
    const Members members(json);
    // Designated initialisers must follow the order of the struct's declaration; a field left out
    // here would stay empty without an error.
    return {
        .id = optInt(members, "id"),
        .name = optString(members, "name"),
        .date_ = optString(members, "date_"),
        .address = optString(members, "address"),
        .phone = optString(members, "phone"),
        .id_user = optInt(members, "id_user"),
        .created_at = optString(members, "created_at"),
        .updated_at = optString(members, "updated_at"),
    };
}
