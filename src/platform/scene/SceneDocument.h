#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/io/JsonDocument.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"

namespace fl {

class Scene;

// Reads and writes scene objects as JSON documents:
//   {"name": "Train", "active": true, "layer": 0,
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "TrainView", "_speed": 2, "_head": {"path": "Head"}}],
//    "children": [ ...objects... ]}
// Field values: numbers, booleans, strings; vectors as [x, y(, z)]; rotations as Euler degrees
// [x, y, z] (or a quaternion [x, y, z, w]); colours as [r, g, b(, a)] or "#RRGGBB(AA)"; enumerations
// by name or number; lists as arrays; nested records as objects. References are null,
// {"path": "Child/Grandchild", "component": "Type"} relative to the document's root object ("" is
// the root; "Name[2]" is the third child of that name; "component" is optional), or
// {"template": "Name"} for another template of the catalogue. A child entry {"include": "path"}
// builds another document's tree in its place; references inside it are relative to its own root,
// and the including document can reach into it by path once it is built.
// Every problem is one log line naming the source and the place; the piece is skipped. An include
// path is relative and stays inside the folder includes are read from; a document that includes
// itself, objects nested deeper than MAX_OBJECT_DEPTH (counted across includes) and includes
// nested deeper than MAX_INCLUDE_DEPTH are refused.
inline constexpr int MAX_OBJECT_DEPTH = 64;
inline constexpr int MAX_INCLUDE_DEPTH = 16;

struct DocumentContext {
    std::string source;  // file or asset name used in messages
    // Finds another template by name; none when unknown.
    std::function<GameObject*(std::string_view name)> findTemplate;
    // Reads another document that a child entry {"include": "ui/GameUI.json"} puts in place; none
    // (after its own log line) when it cannot be read. Without it, includes are reported and skipped.
    std::function<std::optional<JsonDocument>(std::string_view path)> readInclude = {};
};

// Builds the object tree under `parent` (none: a root of `scene`). Returns none when the
// document is not an object tree at all. The document outlives the call.
GameObject* LoadObject(JsonNode document, Scene& scene, Transform* parent, const DocumentContext& context);
// The same for an nlohmann value (converted to a document first).
GameObject* LoadObject(const nlohmann::json& document, Scene& scene, Transform* parent, const DocumentContext& context);
nlohmann::json DumpObject(const GameObject& root);

// Fills a record's fields from a JSON object (missing keys keep their defaults).
void ReadFieldsInto(JsonNode object, RecordSlot& record, const DocumentContext& context, std::string_view where);
void ReadFieldsInto(const nlohmann::json& object, RecordSlot& record, const DocumentContext& context,
                    std::string_view where);
nlohmann::json DumpFields(RecordSlot& record);

template <class T>
void ReadRecord(JsonNode object, T& record, const DocumentContext& context, std::string_view where) {
    detail::RecordSlotOf<T> slot(record);
    ReadFieldsInto(object, slot, context, where);
}

template <class T>
void ReadRecord(const nlohmann::json& object, T& record, const DocumentContext& context, std::string_view where) {
    detail::RecordSlotOf<T> slot(record);
    ReadFieldsInto(object, slot, context, where);
}

template <class T>
nlohmann::json DumpRecord(T& record) {
    detail::RecordSlotOf<T> slot(record);
    return DumpFields(slot);
}

}  // namespace fl
