#pragma once
// What a record's header needs to declare its fromJson: the parsed JSON object type, only declared.
// The readers themselves are in JsonDecode.h.

namespace simdjson::dom {
class object;
} // namespace simdjson::dom

namespace decode {
// One JSON object of a parsed reply. It is a view: it stays valid while the reply that owns the parse
// (backend::ReplyDocument) lives.
using Object = simdjson::dom::object;
// The members of one object, read once (JsonDecode.h).
class Members;
} // namespace decode
