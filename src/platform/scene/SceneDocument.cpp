/*
 * Turns JSON documents into trees of scene objects and writes trees or single records back as
 * JSON. A load runs depth first: BuildNode creates an object, reads its keys through a JsonReader,
 * attaches its components and then builds its children, while Include starts a nested LoadTree
 * with a reader of its own. References are only collected on the way; ResolvePending binds them
 * once that document's tree stands. JsonReader and JsonWriter visit the same field declarations,
 * so both use the same names. Bad input is logged and skipped, and the load carries on.
 */
#include "platform/scene/SceneDocument.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <filesystem>
#include <span>

#include "platform/io/Json.h"
#include "platform/io/JsonDocument.h"
#include "platform/io/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace fl {
namespace {

using Json = nlohmann::json;

std::string Describe(JsonNode value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        default: return "something else";
    }
}

// The length is checked before anything is written, so a caller may try one length after another
// on the same buffer. A non-number stops the read with earlier items already in out, so the buffer
// counts only when this returns true.
bool ReadFloats(JsonNode value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        const JsonNode item = value[i];
        if (!item.is_number()) return false;
        out[i] = item.Number<float>();
    }
    return true;
}

// A scalar field's value, converted as nlohmann's get<T>() converts it.
template <class T>
T ValueOf(JsonNode value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value.Bool();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return std::string(value.String());
    } else {
        return value.Number<T>();
    }
}

struct Place;

// A reference waiting for the tree to be built. Only its strings are kept: the reference value
// itself may be any document at all. They are views into the document, which outlives the
// references resolved against its tree. Its place becomes text only if it cannot be resolved.
struct PendingRef {
    std::unique_ptr<RefSlot> slot;
    // At least one of path and templateName is set, as JsonReader::Reference refuses an entry with
    // neither; path wins when both are. ResolvePending relies on this when it reads templateName
    // without a test.
    std::optional<std::string_view> path;          // {"path": ...}
    std::optional<std::string_view> templateName;  // {"template": ...}
    std::string_view component;
    // Points into the reader's _keptPlaces, so the reader has to live until the reference is
    // resolved.
    const Place* where = nullptr;
};

// A member of `object`, empty when absent.
JsonNode FindMember(JsonNode object, std::string_view key) { return object.Member(key); }

// An absent key and a value of another type give the same empty answer; a caller that must tell
// them apart looks the member up first, as JsonReader::Reference does.
std::optional<std::string_view> StringMember(JsonNode object, std::string_view name) {
    const JsonNode found = FindMember(object, name);
    if (!found.is_string()) return std::nullopt;
    return found.String();
}

// What one top-level load carries through its includes.
struct LoadState {
    std::vector<std::string> includeChain;  // documents being built, outermost first
    // Shared by the whole load, includes too, so a document with many overdeep branches gives one
    // message rather than one per branch.
    bool depthReported = false;
};

// Where a value sits in a document ("Train/Cars: Probe._stops[0].Wait"). Places are chained on the
// stack while a document is read and become text only when something is reported, so a document
// that loads cleanly builds no message strings at all.
struct Place {
    // Each kind brings its own separator in AppendTo. Element uses only index, the others only
    // text.
    enum class Kind { Text, Object, Field, Element, Component };
    const Place* parent = nullptr;
    Kind kind = Kind::Text;
    // A view, so the characters have to outlive the place; for a place kept with a pending
    // reference that means until ResolvePending has run.
    std::string_view text;
    size_t index = 0;

    std::string Text() const {
        std::string out;
        out.reserve(64);
        AppendTo(out);
        return out;
    }

private:
    // Outermost part first; `out` holds exactly the parent's text when a part is added.
    void AppendTo(std::string& out) const {
        // Recursing before adding anything puts the outermost part first, although the chain is
        // linked from the inside out.
        if (parent) parent->AppendTo(out);
        switch (kind) {
            case Kind::Text: out += text; break;
            case Kind::Object:
                // The first object gets no slash: Train alone gives "Train", and Cars inside it
                // gives "Train/Cars".
                if (!out.empty()) out += '/';
                out += text;
                break;
            case Kind::Field:
                out += '.';
                out += text;
                break;
            case Kind::Element:
                out += '[';
                out += std::to_string(index);
                out += ']';
                break;
            case Kind::Component:
                out += ": ";
                out += text;
                break;
        }
    }
};

// Keys an object entry may carry besides its components' fields.
constexpr std::string_view OBJECT_KEYS[] = {"name", "active", "layer", "position", "rotation", "scale", "components", "children"};
// BuildNode reads the type itself, not through a field visit, so without this entry the key would
// be warned about on every component.
constexpr std::string_view COMPONENT_KEYS[] = {"type"};

// Fills fields from JSON. Named fields look in the current object; element visits read the
// current element. Every mismatch is one log line; the field keeps its value.
class JsonReader final : public FieldVisitor {
public:
    // Without a pending list there is nothing to bind a path or template later, so Reference then
    // accepts null and nothing else.
    JsonReader(const DocumentContext& context, std::vector<PendingRef>* pending)
        : _context(context), _pending(pending) {}

    const DocumentContext& Context() const { return _context; }

    // Visits `fill` against `object`, then warns about keys nothing read.
    template <class Fill>
    void ReadObject(JsonNode object, const Place& where, Fill&& fill, std::span<const std::string_view> reserved = {}) {
        // A Record field calls back into this method while the outer object is still being read,
        // so the outer state is saved here and put back at the end.
        const JsonNode savedObject = _object;
        const Place* savedWhere = _where;
        const size_t savedFirstMember = _firstMember;
        _object = object;
        _where = &where;
        _firstMember = _memberCount;
        // Grows to at least double, so repeated nesting seldom reallocates: with 8 slots and 9
        // needed the list becomes 16. Growth moves the members, which is why Lookup hands out
        // nodes by value and not pointers into the list.
        if (const size_t needed = _memberCount + object.size(); needed > _members.size()) {
            _members.resize(std::max(needed, 2 * _members.size()));
        }
        for (const JsonNode member : object) _members[_memberCount++] = {member.Key(), member, false};
        fill();
        // Objects read inside this one are gone from the list again: the rest are this one's keys.
        for (size_t i = _firstMember; i < _memberCount; ++i) {
            const Member& member = _members[i];
            // A key is marked when it is looked up, not when its value is accepted, so a value of
            // the wrong type gives its one error and no further warning here.
            if (member.read) continue;
            if (std::find(reserved.begin(), reserved.end(), member.key) != reserved.end()) continue;
            Log::Warning(_context.source + ": " + where.Text() + ": unknown field '" + std::string(member.key) +
                         "' ignored");
        }
        // Gives the slots back to the outer object. If that one has 3 keys in slots 0 to 2 and a
        // record inside it has 2 in slots 3 and 4, the count returns to 3 after the record.
        _memberCount = _firstMember;
        _object = savedObject;
        _where = savedWhere;
        _firstMember = savedFirstMember;
    }
    void Bool(const char* name, bool& value) override { ReadScalar(name, value, &JsonNode::is_boolean, "a boolean"); }
    void Int(const char* name, int& value) override {
        // Read wide and checked against the 32-bit range first, so 3000000000 is reported instead
        // of wrapping. The field is written only on success.
        int64_t wide = value;
        if (ReadInteger(name, wide, INT32_MIN, INT32_MAX)) value = static_cast<int>(wide);
    }
    void Int64(const char* name, int64_t& value) override { ReadInteger(name, value, INT64_MIN, INT64_MAX); }
    void Float(const char* name, float& value) override { ReadScalar(name, value, &JsonNode::is_number, "a number"); }
    void Double(const char* name, double& value) override { ReadScalar(name, value, &JsonNode::is_number, "a number"); }
    void String(const char* name, std::string& value) override {
        ReadScalar(name, value, &JsonNode::is_string, "a string");
    }
    void Vec2(const char* name, Vector2& value) override {
        if (const JsonNode json = Lookup(name)) {
            // Filled aside first, so an array with one bad item changes neither coordinate.
            float v[2];
            if (ReadFloats(json, v, 2)) {
                value = {v[0], v[1]};
            } else {
                Mismatch(name, "[x, y]", json);
            }
        }
    }
    void Vec3(const char* name, Vector3& value) override {
        if (const JsonNode json = Lookup(name)) {
            float v[3];
            if (ReadFloats(json, v, 3)) {
                value = {v[0], v[1], v[2]};
            } else {
                Mismatch(name, "[x, y, z]", json);
            }
        }
    }
    void Quat(const char* name, Quaternion& value) override {
        if (const JsonNode json = Lookup(name)) {
            float v[4];
            // The array's length picks the meaning: three numbers are Euler degrees, four are the
            // quaternion's own components, normalised because typed values are rarely of unit
            // length. Trying three first writes nothing when the array has four.
            if (ReadFloats(json, v, 3)) {
                value = Quaternion::Euler(v[0], v[1], v[2]);
            } else if (ReadFloats(json, v, 4)) {
                value = Quaternion{v[0], v[1], v[2], v[3]}.Normalized();
            } else {
                Mismatch(name, "Euler degrees [x, y, z]", json);
            }
        }
    }
    void Rgba(const char* name, Color& value) override {
        if (const JsonNode json = Lookup(name)) {
            // Alpha starts at 1, so [1, 0, 0] gives an opaque red, while [1, 0, 0, 0.5] replaces
            // the alpha as well.
            float v[4] = {0, 0, 0, 1};
            if (json.is_string()) {
                if (auto parsed = Color::FromHex(json.String())) {
                    value = *parsed;
                } else {
                    Problem(name, "'" + std::string(json.String()) + "' is not a colour");
                }
            } else if (ReadFloats(json, v, 3) || ReadFloats(json, v, 4)) {
                value = Color{v[0], v[1], v[2], v[3]};
            } else {
                Mismatch(name, "a colour", json);
            }
        }
    }
    void Enum(const char* name, int& value, std::span<const EnumEntry> names) override {
        const JsonNode json = Lookup(name);
        if (!json) return;
        if (json.is_string()) {
            const std::string_view text = json.String();
            for (const auto& entry : names) {
                if (text == entry.name) {
                    value = entry.value;
                    return;
                }
            }
            Problem(name, "unknown value '" + std::string(text) + "'");
        } else if (json.is_number_integer()) {
            const auto number = json.Number<int64_t>();
            // A number has to be the value of some entry, just as a name has to match one; a field
            // declared with no names takes the number as it is.
            const bool known = names.empty() || std::any_of(names.begin(), names.end(), [&](const EnumEntry& entry) {
                                   return entry.value == number;
                               });
            if (known) {
                value = static_cast<int>(number);
            } else {
                Problem(name, "unknown value " + std::to_string(number));
            }
        } else {
            Mismatch(name, "a name or a number", json);
        }
    }
    void Reference(const char* name, RefSlot& slot) override {
        const JsonNode json = Lookup(name);
        if (!json) return;
        // An explicit null clears the field, whereas an absent key, handled above, leaves it as it
        // was.
        if (json.is_null()) {
            slot.Clear();
        } else if (_pending && json.is_object() && (FindMember(json, "path") || FindMember(json, "template"))) {
            // The slot is cloned and the place copied because both are used after the whole tree
            // is built, when this visit and the places on its stack are gone.
            PendingRef pending{slot.Clone(), StringMember(json, "path"), StringMember(json, "template"),
                               StringMember(json, "component").value_or(""), Keep(PlaceOf(name))};
            // Reached when path or template is present but neither holds a string. Queuing such an
            // entry would leave ResolvePending with nothing to look for.
            if (!pending.path && !pending.templateName) {
                Problem(name, "malformed reference");
                return;
            }
            _pending->push_back(std::move(pending));
        } else {
            Mismatch(name, "null, {\"path\": ...} or {\"template\": ...}", json);
        }
    }
    void List(const char* name, ListSlot& slot) override {
        const JsonNode json = Lookup(name);
        if (!json) return;
        if (!json.is_array()) {
            Mismatch(name, "an array", json);
            return;
        }
        // Sized before the first visit, so the elements exist by the time VisitElement is asked
        // for them.
        slot.Resize(json.size());
        const Place base = PlaceOf(name);
        const JsonNode savedElement = _element;
        const Place* savedElementWhere = _elementWhere;
        for (size_t i = 0; i < json.size(); ++i) {
            const Place element{&base, Place::Kind::Element, {}, i};
            _element = json[i];
            _elementWhere = &element;
            slot.VisitElement(*this, i);
        }
        // Lists nest, so the outer element has to come back: a later nameless lookup would
        // otherwise read this list's last item, and _elementWhere would point at a place whose
        // loop has ended.
        _element = savedElement;
        _elementWhere = savedElementWhere;
    }
    void Record(const char* name, RecordSlot& slot) override {
        const JsonNode json = Lookup(name);
        if (!json) return;
        if (!json.is_object()) {
            Mismatch(name, "an object", json);
            return;
        }
        const Place where = PlaceOf(name);
        // Makes the nested object current, so the record's named fields are looked up there and
        // not in the object around it. No keys are reserved, so those the record does not read are
        // reported.
        ReadObject(json, where, [&] { slot.VisitFields(*this); });
    }

private:
    JsonNode Lookup(const char* name) {
        // Element visits pass no name and get the current array item. Named fields search the
        // innermost object's keys alone, and an empty result means absent, on which the visitors
        // leave the field untouched.
        if (!name) return _element;
        if (!_object) return {};
        const std::string_view key(name);
        for (size_t i = _firstMember; i < _memberCount; ++i) {
            Member& member = _members[i];
            if (member.key.size() == key.size() &&
                std::char_traits<char>::compare(member.key.data(), key.data(), key.size()) == 0) {
                member.read = true;
                return member.value;
            }
        }
        return {};
    }
    template <class T>
    void ReadScalar(const char* name, T& value, bool (JsonNode::*accepts)() const, const char* expected) {
        if (const JsonNode json = Lookup(name)) {
            if ((json.*accepts)()) {
                value = ValueOf<T>(json);
            } else {
                Mismatch(name, expected, json);
            }
        }
    }
    // A named field of the current object, or the current element.
    Place PlaceOf(const char* name) const {
        // A null name is valid only while List is visiting, since List is what sets _elementWhere.
        // It must mean the same here as in Lookup, so that an error about an item names that item.
        return name ? Place{_where, Place::Kind::Field, name} : *_elementWhere;
    }
    void Problem(const char* name, const std::string& what) {
        Log::Error(_context.source + ": " + PlaceOf(name).Text() + ": " + what);
    }
    void Mismatch(const char* name, const char* expected, JsonNode got) {
        Problem(name, std::string("expected ") + expected + ", got " + Describe(got));
    }
    bool ReadInteger(const char* name, int64_t& value, int64_t low, int64_t high) {
        const JsonNode json = Lookup(name);
        if (!json) return false;
        if (json.is_number_integer()) {
            // An unsigned value above INT64_MAX has no int64_t form and is capped first:
            // 10000000000000000000 then fails the range check for Int, while Int64 stores
            // INT64_MAX. A value with a fraction part is not an integer node and ends in the
            // mismatch below.
            const auto number = json.is_number_unsigned() && json.Unsigned() > uint64_t(INT64_MAX)
                                    ? INT64_MAX
                                    : json.Number<int64_t>();
            if (number < low || number > high) {
                Problem(name, "number out of range");
                return false;
            }
            value = number;
            return true;
        }
        Mismatch(name, "a whole number", json);
        return false;
    }

    // A copy of `place` and the places it sits in, for as long as the reader lives: the places of
    // a document being read live on the stack, and a pending reference outlasts them.
    const Place* Keep(const Place& place) {
        // Parents are copied first, so that the copy can be linked to kept parents instead of
        // those on the stack. A reference at "Train: Probe._stops[0]" keeps four places: the
        // object, the component, the field and the element.
        const Place* parent = place.parent ? Keep(*place.parent) : nullptr;
        Place& kept = _keptPlaces.emplace_back(place);
        kept.parent = parent;
        return &kept;
    }

    const DocumentContext& _context;
    std::vector<PendingRef>* _pending;
    // A deque, because adding at its end does not move earlier entries: kept places point at one
    // another, and pending references point at them.
    std::deque<Place> _keptPlaces;
    JsonNode _object;
    JsonNode _element;
    const Place* _where = nullptr;
    const Place* _elementWhere = nullptr;
    // The keys of the objects being read, innermost last (from _firstMember up to _memberCount),
    // laid out flat once per object: its fields look them up many times, and a key no field reads
    // is reported. The list only grows: an object's keys are stores into room already there.
    struct Member {
        // Views the document's key, so filling the list copies no strings.
        std::string_view key;
        JsonNode value;
        bool read = false;
    };
    std::vector<Member> _members;
    size_t _firstMember = 0;
    size_t _memberCount = 0;
};

// Writes fields as JSON; references become paths relative to `root`.
class JsonWriter final : public FieldVisitor {
public:
    // A null root is allowed and means there is no tree to give paths in; references are then
    // written as templates.
    explicit JsonWriter(const GameObject* root) : _root(root) {}

    Json Write(RecordSlot& slot) {
        Json object = Json::object();
        // Records nest, so the object being written is put back once the inner one is done; later
        // fields of the outer record would otherwise land in the inner one.
        Json* saved = _out;
        _out = &object;
        slot.VisitFields(*this);
        _out = saved;
        return object;
    }
    Json WriteComponent(Component& component) {
        Json object = Json::object();
        // BuildNode looks this name up in the registry to create the component again.
        object["type"] = component.TypeName();
        Json* saved = _out;
        _out = &object;
        component.Fields(*this);
        _out = saved;
        return object;
    }

    void Bool(const char* name, bool& value) override { Put(name, value); }
    void Int(const char* name, int& value) override { Put(name, value); }
    void Int64(const char* name, int64_t& value) override { Put(name, value); }
    void Float(const char* name, float& value) override { Put(name, JsonFloat(value)); }
    void Double(const char* name, double& value) override { Put(name, value); }
    void String(const char* name, std::string& value) override { Put(name, value); }
    void Vec2(const char* name, Vector2& value) override { Put(name, Json::array({value.x, value.y})); }
    void Vec3(const char* name, Vector3& value) override { Put(name, Json::array({value.x, value.y, value.z})); }
    void Quat(const char* name, Quaternion& value) override {
        // Three angles rather than four components: the reader tells the two forms apart by length
        // and takes three as Euler degrees.
        const Vector3 euler = value.EulerAngles();
        Put(name, Json::array({euler.x, euler.y, euler.z}));
    }
    void Rgba(const char* name, Color& value) override { Put(name, Json::array({value.r, value.g, value.b, value.a})); }
    void Enum(const char* name, int& value, std::span<const EnumEntry> names) override {
        // The first entry with this value supplies the name. A value without an entry is written
        // as its number.
        for (const auto& entry : names) {
            if (entry.value == value) {
                Put(name, entry.name);
                return;
            }
        }
        Put(name, value);
    }
    void Reference(const char* name, RefSlot& slot) override { Put(name, DescribeReference(slot.Target())); }
    void List(const char* name, ListSlot& slot) override {
        Json array = Json::array();
        for (size_t i = 0; i < slot.Size(); ++i) {
            // The slot visits its item without a name, so Put stores it in this local. The
            // previous pointer is restored because an item may contain a list of its own.
            Json element;
            Json* saved = _element;
            _element = &element;
            slot.VisitElement(*this, i);
            _element = saved;
            array.push_back(std::move(element));
        }
        Put(name, std::move(array));
    }
    void Record(const char* name, RecordSlot& slot) override { Put(name, Write(slot)); }

private:
    void Put(const char* name, Json value) {
        // The name decides the target, as in JsonReader::Lookup: named values go into the current
        // object, nameless ones into the current list element.
        if (name) {
            (*_out)[name] = std::move(value);
        } else if (_element) {
            *_element = std::move(value);
        }
    }

    // The counterpart of FindSegment. Children Car, Box, Car become "Car", "Box" and "Car[1]": the
    // number counts earlier siblings of the same name and is left out when it is zero. An object
    // without a parent is written by its plain name.
    static std::string Segment(const GameObject& node) {
        const GameObject* parent = node.Parent();
        if (!parent) return node.Name();
        int sameNameBefore = 0;
        for (const auto& sibling : parent->Children()) {
            if (sibling.get() == &node) break;
            if (sibling->Name() == node.Name()) ++sameNameBefore;
        }
        return sameNameBefore ? node.Name() + "[" + std::to_string(sameNameBefore) + "]" : node.Name();
    }

    Json DescribeReference(Object* target) const {
        if (!target) return nullptr;
        auto* component = dynamic_cast<Component*>(target);
        // A component is described through the object that carries it, and its type is added at
        // the end; a target that is neither a component nor a scene object is written as null.
        const GameObject* object = component ? component->GetGameObject() : dynamic_cast<GameObject*>(target);
        if (!object) return nullptr;
        std::vector<std::string> segments;
        const GameObject* node = object;
        // Climbs from the target towards the root, collecting segments innermost first, which is
        // why they are joined in reverse below. The walk ends at the root, or at none when the
        // target lies outside the dumped tree.
        for (; node && node != _root; node = node->Parent()) segments.push_back(Segment(*node));
        Json reference = Json::object();
        // The second test matters when there is no root: the walk then also ends on a null node,
        // which equals the null root without the target being inside any tree. A reference to the
        // root itself gives an empty path, which FindByPath takes back to the root.
        if (node == _root && _root) {
            std::string path;
            for (auto it = segments.rbegin(); it != segments.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
            reference["path"] = path;
        } else {
            // Outside the tree only the name of the topmost object is kept, so a target deeper in
            // a template is written as that template.
            const GameObject* top = object;
            while (top->Parent()) top = top->Parent();
            reference["template"] = top->Name();
        }
        // A Transform is written as its object alone, with no component name.
        if (component && !dynamic_cast<Transform*>(component)) reference["component"] = component->TypeName();
        return reference;
    }

    const GameObject* _root;
    Json* _out = nullptr;
    Json* _element = nullptr;
};

void Include(JsonNode path, Scene& scene, Transform& parent, const Place& place, const DocumentContext& context,
             int depth, LoadState& state);

// The place of an object's own problems: its parent's path, or "root".
std::string ParentText(const Place* parentPlace) {
    std::string text = parentPlace ? parentPlace->Text() : std::string();
    return text.empty() ? "root" : text;
}

// Returns none when the node itself is refused; problems further in cost only the part they
// concern. One reader serves the whole document, so references from any depth of it gather in one
// pending list.
GameObject* BuildNode(JsonNode json, Scene& scene, Transform* parent, const Place* parentPlace, JsonReader& reader,
                      int depth, LoadState& state) {
    const DocumentContext& context = reader.Context();
    // Building recurses per level, and a hostile document may nest without end.
    if (depth > MAX_OBJECT_DEPTH) {
        // Only the message is limited to one. Each node that is too deep returns none, and its
        // parent goes on with the next child.
        if (!state.depthReported) {
            Log::Error(context.source + ": " + ParentText(parentPlace) + ": objects nested deeper than " +
                       std::to_string(MAX_OBJECT_DEPTH) + " levels; the deeper ones are skipped");
            state.depthReported = true;
        }
        return nullptr;
    }
    if (!json.is_object()) {
        Log::Error(context.source + ": " + ParentText(parentPlace) + ": expected an object, got " + Describe(json));
        return nullptr;
    }
    std::string name = "GameObject";
    if (const JsonNode found = FindMember(json, "name")) {
        if (found.is_string()) {
            name = found.String();
        } else {
            Log::Error(context.source + ": " + ParentText(parentPlace) + ": name: expected a string, got " +
                       Describe(found));
        }
    }
    GameObject& object = parent ? parent->GetGameObject()->CreateChild(std::move(name)) : scene.CreateObject(std::move(name));
    // The local name was moved away above, so the place takes it from the object.
    const Place place{parentPlace, Place::Kind::Object, object.Name()};

    Transform& transform = object.GetTransform();
    // These values stand for absent keys and are applied below in any case, so leaving a key out
    // gives the same object as writing its default.
    bool active = true;
    int layer = 0;
    Vector3 position = Vector3::Zero();
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale = Vector3::One();
    reader.ReadObject(json, place, [&] {
        reader("active", active);
        reader("layer", layer);
        reader("position", position);
        reader("rotation", rotation);
        reader("scale", scale);
    }, OBJECT_KEYS);
    // State and pose are set before any component is attached or child built, so Attach and the
    // fields meet an object that is already switched on or off and in position.
    object.SetActive(active);
    object.SetLayer(layer);
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);

    if (const JsonNode components = FindMember(json, "components")) {
        if (!components.is_array()) {
            Log::Error(context.source + ": " + place.Text() + ": components: expected an array, got " +
                       Describe(components));
        } else {
            // A bad entry costs only itself. The index in the message is the position in the
            // array, refused entries included.
            for (size_t i = 0; i < components.size(); ++i) {
                const JsonNode entry = components[i];
                const JsonNode type = entry.is_object() ? FindMember(entry, "type") : JsonNode{};
                if (!type.is_string()) {
                    Log::Error(context.source + ": " + place.Text() + ": components[" + std::to_string(i) +
                               "]: expected an object with a \"type\"");
                    continue;
                }
                const std::string_view typeName = type.String();
                const auto* registered = ComponentRegistry::Instance().Find(typeName);
                // An object has its Transform from creation, and its pose comes from the position,
                // rotation and scale keys, so an entry asking for another one is refused like an
                // unknown type.
                if (!registered || typeName == Transform::TYPE_NAME) {
                    Log::Error(context.source + ": " + place.Text() + ": components[" + std::to_string(i) +
                               "]: unknown component type '" + std::string(typeName) + "'");
                    continue;
                }
                // Attached before its fields are read, so Fields runs on a component that already
                // belongs to its object.
                Component& component = object.Attach(registered->create());
                const Place where{&place, Place::Kind::Component, typeName};
                reader.ReadObject(entry, where, [&] { component.Fields(reader); }, COMPONENT_KEYS);
            }
        }
    }
    if (const JsonNode children = FindMember(json, "children")) {
        if (!children.is_array()) {
            Log::Error(context.source + ": " + place.Text() + ": children: expected an array, got " + Describe(children));
        } else {
            for (const JsonNode child : children) {
                // Includes are recognised only here, among children. Keys beside the include are
                // not read, and the included root keeps its own name and pose.
                const JsonNode include = child.is_object() ? FindMember(child, "include") : JsonNode{};
                if (include) {
                    // Depth is passed on, so object levels are counted through includes and not
                    // afresh in each document.
                    Include(include, scene, transform, place, context, depth + 1, state);
                } else {
                    BuildNode(child, scene, &transform, &place, reader, depth + 1, state);
                }
            }
        }
    }
    return &object;
}

GameObject* LoadTree(JsonNode document, Scene& scene, Transform* parent, const DocumentContext& context,
                     int depth, LoadState& state);

// Another document built in place, as a tree of its own. Its path stays inside the folder that
// includes are read from, and a document never includes itself, however indirectly.
void Include(JsonNode path, Scene& scene, Transform& parent, const Place& place, const DocumentContext& context,
             int depth, LoadState& state) {
    const auto refuse = [&](const std::string& why) {
        Log::Error(context.source + ": " + place.Text() + ": include: " + why);
    };
    if (!path.is_string()) return refuse("expected a path");
    const std::string file(path.String());
    // Normalising folds the dots before the test: ui/../Train.json becomes Train.json and passes,
    // while ui/../../Train.json becomes ../Train.json and is refused, as is a path with a root.
    const std::filesystem::path normal = std::filesystem::path(file).lexically_normal();
    if (file.empty() || normal.has_root_path() || normal.empty() || *normal.begin() == "..") {
        return refuse("'" + file + "' is not a path inside the content folder");
    }
    const std::string key = normal.generic_string();
    if (std::find(state.includeChain.begin(), state.includeChain.end(), key) != state.includeChain.end()) {
        return refuse("'" + file + "' includes itself (" + context.source + " is being built inside it)");
    }
    if (state.includeChain.size() >= static_cast<size_t>(MAX_INCLUDE_DEPTH)) {
        return refuse("'" + file + "' nests includes deeper than " + std::to_string(MAX_INCLUDE_DEPTH) + " levels");
    }
    if (!context.readInclude) return refuse("cannot include '" + file + "' here");
    const auto document = context.readInclude(file);
    // Nothing is logged here when no document comes back; the parent just goes without this child.
    if (!document) return;
    // Only the source changes, so messages name the included file while templates and further
    // includes are found through the same callbacks.
    DocumentContext inner = context;
    inner.source = file;
    // The key stays on the chain only while this document is built, so one file may be included
    // twice side by side but not inside itself. The document is held until LoadTree returns, as
    // its pending references are views into it.
    state.includeChain.push_back(key);
    LoadTree(document->Root(), scene, &parent, inner, depth, state);
    state.includeChain.pop_back();
}

// "Name" or "Name[k]": the k-th child of that name.
GameObject* FindSegment(const GameObject& node, std::string_view segment) {
    size_t index = 0;
    std::string_view name = segment;
    if (!segment.empty() && segment.back() == ']') {
        const auto open = segment.rfind('[');
        if (open != std::string_view::npos) {
            const auto digits = segment.substr(open + 1, segment.size() - open - 2);
            // The digits have to fill the brackets completely. For "Car[]" or "Car[x]" the whole
            // segment stays the name and the index is 0.
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            if (error == std::errc{} && end == digits.data() + digits.size()) name = segment.substr(0, open);
            else index = 0;
        }
    }
    for (const auto& child : node.Children()) {
        // The index is lowered only on a matching name, since the name is tested first. For
        // "Car[1]" among Car, Box, Car, the first Car lowers it from 1 to 0, Box is passed over,
        // and the second Car is returned.
        if (child->Name() == name && index-- == 0) return child.get();
    }
    return nullptr;
}

GameObject* FindByPath(GameObject& root, std::string_view path) {
    GameObject* node = &root;
    // An empty path skips the loop and gives the root itself. A missing segment makes the node
    // none, which ends the walk at once.
    while (node && !path.empty()) {
        const auto slash = path.find('/');
        node = FindSegment(*node, path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node;
}

void ResolvePending(GameObject& root, std::vector<PendingRef>& pending, const DocumentContext& context) {
    // Runs after the whole tree is built, so a path may lead to an object that comes later in the
    // document. A reference that is not found is logged and its field is left as it was.
    for (auto& item : pending) {
        const auto described = [&item] {
            return item.path ? "path '" + std::string(*item.path) + "'"
                             : "template '" + std::string(*item.templateName) + "'";
        };
        GameObject* target = nullptr;
        if (item.path) {
            target = FindByPath(root, *item.path);
        } else {
            // A context without a template finder makes such a reference fail as not found, with
            // the same message as an unknown name.
            target = context.findTemplate ? context.findTemplate(*item.templateName) : nullptr;
        }
        const std::string_view component = item.component;
        if (!target) {
            Log::Error(context.source + ": " + item.where->Text() + ": " + described() + " not found");
        } else if (!item.slot->AssignFrom(target, component)) {
            Log::Error(context.source + ": " + item.where->Text() + ": " + described() +
                       (component.empty() ? "" : " component '" + std::string(component) + "'") +
                       " has no matching component");
        }
    }
}

// A document's references are bound here, as soon as its own tree stands: paths start at its own
// root, so an included document resolves alike wherever it is placed, and before the one that
// includes it. Paths of the outer document can still lead into the included tree.
GameObject* LoadTree(JsonNode document, Scene& scene, Transform* parent, const DocumentContext& context,
                     int depth, LoadState& state) {
    std::vector<PendingRef> pending;
    JsonReader reader(context, &pending);
    GameObject* root = BuildNode(document, scene, parent, nullptr, reader, depth, state);
    if (root) ResolvePending(*root, pending, context);
    return root;
}

}  // namespace

GameObject* LoadObject(JsonNode document, Scene& scene, Transform* parent, const DocumentContext& context) {
    LoadState state;
    // The top document heads the chain, normalised like the include paths, so a nested include
    // that leads back to it is refused.
    state.includeChain.push_back(std::filesystem::path(context.source).lexically_normal().generic_string());
    // The root object counts as level 1.
    return LoadTree(document, scene, parent, context, 1, state);
}

GameObject* LoadObject(const Json& document, Scene& scene, Transform* parent, const DocumentContext& context) {
    // Lives until the load returns, which covers the views that pending references hold into it.
    const JsonDocument converted = JsonDocument::FromJson(document);
    return LoadObject(converted.Root(), scene, parent, context);
}

Json DumpObject(const GameObject& root) {
    // One writer for the whole tree, so references in a deep child are written as paths from the
    // dumped root and not from that child.
    JsonWriter writer(&root);
    // Held in a std::function because the lambda has to call itself for the children.
    std::function<Json(const GameObject&)> dump = [&](const GameObject& node) {
        Json json = Json::object();
        json["name"] = node.Name();
        json["active"] = node.ActiveSelf();
        json["layer"] = node.Layer();
        const Transform& transform = node.GetTransform();
        const Vector3 position = transform.LocalPosition();
        const Vector3 euler = transform.LocalEulerAngles();
        const Vector3 scale = transform.LocalScale();
        json["position"] = Json::array({position.x, position.y, position.z});
        json["rotation"] = Json::array({euler.x, euler.y, euler.z});
        json["scale"] = Json::array({scale.x, scale.y, scale.z});
        Json components = Json::array();
        for (const auto& component : node.Components()) {
            // The Transform is left out since its pose is written above, and BuildNode would
            // refuse it as a component.
            if (component.get() != &transform) components.push_back(writer.WriteComponent(*component));
        }
        json["components"] = std::move(components);
        Json children = Json::array();
        // Children are written in full, including those that came from an included document, so a
        // dump holds no include entries.
        for (const auto& child : node.Children()) children.push_back(dump(*child));
        json["children"] = std::move(children);
        return json;
    };
    return dump(root);
}

void ReadFieldsInto(JsonNode object, RecordSlot& record, const DocumentContext& context, std::string_view where) {
    if (!object.is_object()) {
        Log::Error(context.source + ": " + std::string(where) + ": expected an object, got " + Describe(object));
        return;
    }
    // No tree is built here for a path to be resolved against, so no pending list is given: null
    // references are accepted and the other forms are reported as mismatches.
    JsonReader reader(context, nullptr);
    const Place place{nullptr, Place::Kind::Text, where};
    reader.ReadObject(object, place, [&] { record.VisitFields(reader); });
}

void ReadFieldsInto(const Json& object, RecordSlot& record, const DocumentContext& context, std::string_view where) {
    const JsonDocument converted = JsonDocument::FromJson(object);
    ReadFieldsInto(converted.Root(), record, context, where);
}

Json DumpFields(RecordSlot& record) {
    // With no root, a reference to an object or component is written as the name of its topmost
    // object.
    JsonWriter writer(nullptr);
    return writer.Write(record);
}

}  // namespace fl
